// A recorder for the tests: keeps every FEHLER call in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/recorder.h"

struct Call {
    int group, count, mode;
};

class CallLog : public an::Recorder {
public:
    void FEHLER(an::error_kind group, std::int16_t count, std::int16_t mode) override {
        calls.push_back({group, count, mode});
    }
    // "GROUPxCOUNT ..." in call order.
    std::string text() const {
        std::string out;
        for (const Call& c : calls)
            out += (out.empty() ? "" : " ") + std::to_string(c.group) + "x" + std::to_string(c.count);
        return out;
    }
    std::vector<Call> calls;
};
