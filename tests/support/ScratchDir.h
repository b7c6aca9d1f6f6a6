#pragma once
// A fresh folder under $TMPDIR (else the test build's own folder, else /tmp)
// for one test or benchmark, removed with everything in it when the object
// goes, also when the test fails. Read and search permissions taken away by
// the test are given back first, so a read-only folder is removed too.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

class ScratchDir {
public:
    explicit ScratchDir(const std::string &prefix = "rastrel")
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : DefaultFolder()) + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchDir() { Remove(); }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &Path() const { return path_; }
    std::string Path(const std::string &name) const { return path_ + "/" + name; }

private:
    static std::string DefaultFolder()
    {
#ifdef RASTREL_TEST_TMP
        std::error_code ec;
        std::filesystem::create_directories(RASTREL_TEST_TMP, ec);  // a build folder cleaned since
        return RASTREL_TEST_TMP;
#else
        return "/tmp";
#endif
    }

    void Remove() const
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const auto all = fs::perms::owner_all;
        fs::permissions(path_, all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }

    std::string path_;
};

}  // namespace testsupport
