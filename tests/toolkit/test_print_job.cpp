/*
 * Prints through the formatted printer call and compares the captured bytes: 600 characters arrive
 * uncut, and an empty text adds nothing.
 */
#include <string>

#include "platform/printer.h"
#include "service_fixture.h"
#include "toolkit/print_job.h"

namespace {

using service_test::ServiceTest;

TEST_F(ServiceTest, PrintedTextsReachThePrinterWholeHoweverLong) {
    const std::string line(600, 'x');
    tk::prt_print("\t%s\n", line.c_str());
    tk::prt_print("%-4i|%s", 7, "");
    tk::prt_print("%s", "");
    EXPECT_EQ(pc::captured_printer_bytes(), "\t" + line + "\n" + "7   |");
}

}  // namespace
