// A plain PNG writer: RGB, 8 bits, the image data in stored (uncompressed) deflate blocks.
#include <array>
#include <fstream>

#include "platform/screen_image.h"

namespace pc {

namespace {

// Returns the running register without the final inversion, which the caller applies; the result
// for one piece can therefore be passed in as the start for the next.
uint32_t crc32(const uint8_t* data, std::size_t n, uint32_t crc = 0xFFFFFFFF) {
    // Built once, on the first call: each entry is the effect of shifting one byte through the
    // reflected polynomial, bit by bit.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, hence the start
// mark set after the length. The type must have at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(&out[start], out.size() - start) ^ 0xFFFFFFFF);
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The test for position 0 lets empty input through once, so that even then the stream has a
    // final block.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        // A stored block's length field has 16 bits: 70000 bytes become blocks of 65535 and 4465.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike the checksum at the end, which
        // is high byte first.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    put_u32(z, b << 16 | a);
    return z;
}

}  // namespace

bool write_png(const std::string& host_path, const Frame& frame) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(frame.height) * (1 + 3 * frame.width));
    for (int y = 0; y < frame.height; ++y) {
        // Each row starts with its filter type, which is the extra 1 in the reserved size.
        raw.push_back(0);  // no filter
        for (int x = 0; x < frame.width; ++x) {
            uint32_t p = frame.rgb[static_cast<std::size_t>(y) * frame.width + x];
            raw.insert(raw.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                   static_cast<uint8_t>(p)});
        }
    }
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(frame.width));
    put_u32(header, static_cast<uint32_t>(frame.height));
    // The three zeros are the standard compression and filter methods and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib_stored(raw));
    chunk(png, "IEND", {});
    std::ofstream file(host_path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

}  // namespace pc
