#pragma once
// Whole files as bytes, for tests that lay out fixtures and check what a
// command wrote.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// The whole file; empty when it cannot be read.
inline Bytes FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes `path` hold exactly these bytes.
inline void PutFile(const std::string &path, const void *data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
}
inline void PutFile(const std::string &path, const Bytes &bytes) { PutFile(path, bytes.data(), bytes.size()); }

}  // namespace testsupport
