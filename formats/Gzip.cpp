/*
 * Unpacks and packs gzip data in memory, with zlib handling the gzip header and checksum. Gunzip
 * loops over a growing buffer until the last member ends, GunzipFont adds a test of the result,
 * and GzipHead makes a single call for a caller that needs only the opening bytes. Each z_stream
 * lives within one call, so nothing carries over between calls.
 */
#include "formats/Gzip.h"

#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace rastrel {

namespace {

// Rounds down to whole units of 1,048,576 bytes, so a bound below that shows as "0 MB".
std::string MegaBytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// The size is tested first, so empty data is never dereferenced.
bool LooksGzipped(const uint8_t *data, size_t size) { return size >= 2 && data[0] == 0x1f && data[1] == 0x8b; }

bool Gunzip(const uint8_t *data, size_t size, size_t maxOutput, std::vector<uint8_t> &out, std::string &error)
{
    out.clear();
    z_stream stream{};
    // Adding 16 to the window bits makes zlib accept a gzip wrapper only, not a zlib or raw
    // stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        error = "cannot start gzip decompression";
        return false;
    }
    // Grown in steps up to the bound: a real font is a few kilobytes.
    std::vector<uint8_t> buffer(std::min<size_t>(maxOutput + 1, 64 * 1024));
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = static_cast<uInt>(size);  // inputs are bounded far below 4 GB
    size_t produced = 0;
    int status = Z_OK;
    for (;;) {
        if (produced == buffer.size()) {
            // The buffer may grow to one byte more than the bound, which tells output that just
            // fits from output that is too long. With a bound of 1,000,000 the sizes run 65,536,
            // 131,072, 262,144, 524,288 and 1,000,001.
            if (buffer.size() > maxOutput) {
                error = "the gzip data unpacks to more than " + MegaBytes(maxOutput) + ", more than any font needs";
                status = Z_MEM_ERROR;
                break;
            }
            buffer.resize(std::min(buffer.size() * 2, maxOutput + 1));
        }
        // Set anew each round, since a resize can move the buffer.
        stream.next_out = buffer.data() + produced;
        stream.avail_out = static_cast<uInt>(buffer.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = buffer.size() - stream.avail_out;
        if (status == Z_STREAM_END) {
            // Another member may follow, as `cat a.gz b.gz` makes.
            if (stream.avail_in > 0 && LooksGzipped(stream.next_in, stream.avail_in)) {
                if (inflateReset(&stream) != Z_OK)
                    break;
                continue;
            }
            break;
        }
        // There is always output room at the call, so no progress with no input left means the
        // stream lacks its end. Z_BUF_ERROR with input remaining is not fatal and goes round
        // again.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            error = "the gzip data is cut short";
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            error = std::string("the gzip data is damaged") + (stream.msg ? std::string(" (") + stream.msg + ")" : "");
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return false;
    // Catches a stream that ends exactly on the extra byte, which leaves the loop before the test
    // at its top.
    if (produced > maxOutput) {
        error = "the gzip data unpacks to more than " + MegaBytes(maxOutput) + ", more than any font needs";
        return false;
    }
    buffer.resize(produced);
    // `out` is filled only here, so the failures above leave it empty.
    out.swap(buffer);
    return true;
}

bool GunzipFont(const uint8_t *data, size_t size, size_t maxOutput, std::vector<uint8_t> &out, std::string &error)
{
    if (!Gunzip(data, size, maxOutput, out, error))
        return false;
    if (LooksGzipped(out.data(), out.size())) {
        out.clear();
        error = "the gzip data holds more gzip data, not a font";
        return false;
    }
    return true;
}

std::vector<uint8_t> GzipHead(const uint8_t *data, size_t size, size_t length)
{
    std::vector<uint8_t> head(length);
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = const_cast<Bytef *>(data);
    // zlib counts input in 32 bits; cutting off the rest does no harm, as only the start is
    // wanted.
    stream.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    stream.next_out = head.data();
    stream.avail_out = static_cast<uInt>(length);
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    head.resize(length - stream.avail_out);
    inflateEnd(&stream);
    // Z_OK is the usual result when the head fills before the stream ends. Other codes discard
    // even bytes already written.
    return status == Z_OK || status == Z_STREAM_END ? head : std::vector<uint8_t>{};
}

std::vector<uint8_t> GzipBytes(const uint8_t *data, size_t size)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings made by deflateInit2, so it must follow it. The room it
    // gives lets one deflate call with Z_FINISH write the whole member.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(size)) + 32);
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace rastrel
