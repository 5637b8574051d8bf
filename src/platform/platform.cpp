// The back end in use and the layer's own reset.
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct PlatformState {
    std::unique_ptr<Backend> backend;
    BackendKind kind = BackendKind::headless;
    std::string program_dir = ".";
};

PlatformState platform;

}  // namespace

// Takes ownership and shuts the old back end down before destroying it. Passing null leaves none,
// and the next backend() call makes a headless one. The recorded kind is not touched;
// set_backend_kind() sets it separately.
void set_backend(std::unique_ptr<Backend> b) {
    if (platform.backend) platform.backend->shutdown();
    platform.backend = std::move(b);
}

// The reference holds only until set_backend() or reset_for_test() replaces the object, so it
// should not be kept across either.
Backend& backend() {
    if (!platform.backend) platform.backend = headless::make_backend();
    return *platform.backend;
}

BackendKind backend_kind() { return platform.kind; }
void set_backend_kind(BackendKind kind) { platform.kind = kind; }

const std::string& program_dir() { return platform.program_dir; }
void set_program_dir(const std::string& dir) { platform.program_dir = dir; }

void reset_for_test() {
    layer::reset_video();
    layer::reset_keyboard();
    layer::reset_mouse();
    // Needed after reset_mouse(), which deliberately keeps the presence flag.
    set_mouse_present(true);
    layer::reset_clock();
    layer::reset_random();
    layer::reset_printer();
    layer::reset_exit();
    layer::reset_dos();
    layer::reset_exec();
    layer::reset_heap();
    gfx::reset();
    headless::reset();
    platform.kind = BackendKind::headless;
    platform.backend = headless::make_backend();
}

}  // namespace pc
