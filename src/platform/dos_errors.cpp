// The run time's error numbers and texts, and the critical-error hook.
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/layer.h"

namespace pc {
namespace {

struct ErrorState {
    int last = 0;
    CriticalHandler handler = nullptr;
};

ErrorState errors;

// DOS device error codes: 0 write protect, 2 drive not ready, 12 general failure.
int dos_code(int errnum) {
    switch (errnum) {
    case EROFS: return 0;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV: return 2;
    default: return 12;
    }
}

}  // namespace

void layer::reset_dos() {
    errors = ErrorState{};
    dos::reset_drives();
}

int last_error() { return errors.last; }
void set_last_error(int errnum) { errors.last = errnum; }
void clear_error() { errors.last = 0; }

std::string error_text(int errnum) {
    // The C locale's texts, so that they read the same on every machine.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (errnum == 0) return "Error 0";
    if (errnum == ERROR_NO_TERMINAL_WINDOW) return "Kein Terminalfenster (xterm) für die Shell gefunden";
    return c_locale ? strerror_l(errnum, c_locale) : std::strerror(errnum);
}

void set_critical_handler(CriticalHandler handler) { errors.handler = handler; }

bool layer::is_device_error(int errnum) {
    return errnum == EIO || errnum == EROFS || errnum == ENOMEDIUM || errnum == ENXIO || errnum == ENODEV;
}

bool layer::ask_critical(int errnum, bool disk, char drive) {
    if (!errors.handler) return false;
    return errors.handler(CriticalError{errnum, dos_code(errnum), disk, drive});
}

}  // namespace pc
