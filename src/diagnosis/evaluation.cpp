#include "diagnosis/evaluation.h"

#include "diagnosis/pupil_header.h"

namespace dg {

void dg_clear_analysis() { reset_pupil_header(); }

}  // namespace dg
