#include <cstdarg>
#include <string>

#include "platform/printer.h"
#include "service_fixture.h"
#include "toolkit/print_job.h"

namespace {

using service_test::ServiceTest;

void print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    tk::prt_vprint(format, args);
    va_end(args);
}

TEST_F(ServiceTest, PrintedTextsReachThePrinterWholeHoweverLong) {
    const std::string line(600, 'x');
    print("\t%s\n", line.c_str());
    print("%-4i|%s", 7, "");
    print("%s", "");
    EXPECT_EQ(pc::captured_printer_bytes(), "\t" + line + "\n" + "7   |");
}

}  // namespace
