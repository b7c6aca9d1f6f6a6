#pragma once
// Gzip: gzip data in and out through zlib, with a hard bound on what comes out
// of a decompression, so a small file cannot inflate into all of memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

bool LooksGzipped(const uint8_t *data, size_t size);

// Decompresses every member of `data` into `out`. Fails, naming the reason,
// when the data is damaged or cut short, or would come to more than
// `maxOutput` bytes; `out` is then left empty.
bool Gunzip(const uint8_t *data, size_t size, size_t maxOutput, std::vector<uint8_t> &out, std::string &error);

// Gunzip for a font file, which is packed once: data that unpacks to gzip
// data again is refused as no font (a gzip stream can unpack to itself).
bool GunzipFont(const uint8_t *data, size_t size, size_t maxOutput, std::vector<uint8_t> &out, std::string &error);

// The first `length` bytes gzip data unpacks to (fewer when it holds fewer),
// without unpacking the rest; empty when the data is damaged.
std::vector<uint8_t> GzipHead(const uint8_t *data, size_t size, size_t length);

// The bytes as one gzip member.
std::vector<uint8_t> GzipBytes(const uint8_t *data, size_t size);

}  // namespace rastrel
