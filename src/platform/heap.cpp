// The run time's heap check.
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct HeapState {
    HeapStatus answer = HeapStatus::heap_ok;
};

HeapState heap;

}  // namespace

void layer::reset_heap() { heap = HeapState{}; }

HeapStatus heap_check() { return heap.answer; }

void set_heap_check_answer(HeapStatus status) { heap.answer = status; }

}  // namespace pc
