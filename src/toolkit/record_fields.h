// Fields of the binary record files of both programs, written and read one at a time:
// int16 and float32 little-endian, bytes, and fixed-width texts that are NUL-terminated and
// NUL-padded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>
#include <vector>

namespace tk {

class FieldWriter {
public:
    explicit FieldWriter(std::vector<uint8_t>& out) : out_(out) {}
    void i16(int16_t value) {
        const auto v = static_cast<uint16_t>(value);
        out_.push_back(static_cast<uint8_t>(v & 0xFF));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u8(uint8_t value) { out_.push_back(value); }
    void f32(float value) {
        const auto v = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(v >> shift));
    }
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

// A record's fields are listed once, in a generic lambda (or function template) over the
// writer or the reader (with the record const for writing): io.text(field, width), io.i16(field), io.u8(field),
// io.bytes(field, n), io.f32(field).

// What a text field without a NUL does to the reader: it fails, or its last byte is made the
// NUL and reading goes on.
enum class TextEnd { required, forced };

// Reads from a byte buffer; ok() turns false once a read went past the end or (TextEnd::
// required) a text field held no NUL, and stays false.
class FieldReader {
public:
    FieldReader(const uint8_t* data, std::size_t size, TextEnd text_end = TextEnd::required)
        : data_(data), size_(size), text_end_(text_end) {}
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }
    int16_t i16() {
        if (!take(2)) return 0;
        return static_cast<int16_t>(data_[pos_ - 2] | data_[pos_ - 1] << 8);
    }
    void i16(int16_t& value) { value = i16(); }
    void u8(uint8_t& value) { value = u8(); }
    void f32(float& value) {
        if (!take(4)) return;
        const uint8_t* p = data_ + pos_ - 4;
        value = std::bit_cast<float>(static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
                                     static_cast<uint32_t>(p[3]) << 24);
    }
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
            if (text_end_ == TextEnd::required) ok_ = false;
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
    TextEnd text_end_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// A whole record through its field list (a generic lambda of io and record): written, or read
// from at most width bytes; false when the bytes end early or a text field fails.
template <class Record, class Fields>
void encode_record(const Record& record, std::vector<uint8_t>& out, Fields fields) {
    FieldWriter w(out);
    fields(w, record);
}

template <class Record, class Fields>
bool decode_record(const uint8_t* bytes, std::size_t size, std::size_t width, Record& record,
                   Fields fields, TextEnd text_end = TextEnd::required) {
    FieldReader r(bytes, size < width ? size : width, text_end);
    fields(r, record);
    return r.ok();
}

}  // namespace tk
