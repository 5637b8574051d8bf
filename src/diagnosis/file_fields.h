// Fields of the binary files, written and read one at a time: int16 little-endian, bytes,
// and fixed-width texts that are NUL-terminated and NUL-padded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dg {

class FieldWriter {
public:
    explicit FieldWriter(std::vector<uint8_t>& out) : out_(out) {}
    void i16(int16_t value) {
        const auto v = static_cast<uint16_t>(value);
        out_.push_back(static_cast<uint8_t>(v & 0xFF));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u8(uint8_t value) { out_.push_back(value); }
    void bytes(const uint8_t* data, std::size_t n) { out_.insert(out_.end(), data, data + n); }
    // The text up to its NUL (at most width - 1 characters), then NULs up to width.
    void text(const char* text, std::size_t width) {
        const std::size_t len = strnlen(text, width - 1);
        out_.insert(out_.end(), text, text + len);
        out_.insert(out_.end(), width - len, 0);
    }

private:
    std::vector<uint8_t>& out_;
};

// A record's fields are listed once, in a function template over the writer or the reader
// (with the record const for writing): io.text(field, width), io.i16(field), io.u8(field),
// io.bytes(field, n).

// Reads from a byte buffer; ok() turns false once a read went past the end or a text field
// held no NUL, and stays false.
class FieldReader {
public:
    FieldReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }
    int16_t i16() {
        if (!take(2)) return 0;
        return static_cast<int16_t>(data_[pos_ - 2] | data_[pos_ - 1] << 8);
    }
    void i16(int16_t& value) { value = i16(); }
    void u8(uint8_t& value) { value = u8(); }
    // The next int16 without consuming it (0 when fewer than two bytes are left).
    int16_t peek_i16() const {
        if (left() < 2) return 0;
        return static_cast<int16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    }
    uint8_t u8() { return take(1) ? data_[pos_ - 1] : 0; }
    void bytes(uint8_t* dst, std::size_t n) {
        if (take(n)) std::memcpy(dst, data_ + pos_ - n, n);
    }
    // A field of width bytes into dst (width bytes); it must hold a NUL.
    void text(char* dst, std::size_t width) {
        if (!take(width)) return;
        std::memcpy(dst, data_ + pos_ - width, width);
        if (std::memchr(dst, 0, width) == nullptr) {
            ok_ = false;
            dst[width - 1] = 0;
        }
    }

private:
    bool take(std::size_t n) {
        if (!ok_ || left() < n) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace dg
