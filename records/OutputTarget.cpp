// Following a path to what it writes.
#include "OutputTarget.h"

#include "AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The descriptor that `path` names when it lies in this process's descriptor
// directory (/proc/<pid>/fd, or a thread's /proc/<pid>/task/<tid>/fd), which
// /dev/fd, /proc/self/fd and /proc/thread-self/fd all lead to.
std::optional<int> OwnDescriptor(const fs::path& path)
{
    // Only the parent directory is made canonical: resolving the last part as well would follow
    // the descriptor's own link to its file and lose the number.
    std::error_code error;
    const std::string directory = fs::canonical(path.has_parent_path() ? path.parent_path() : ".", error).string();
    const std::string process = "/proc/" + std::to_string(getpid());
    const bool ownDescriptors =
        directory == process + "/fd" || (directory.starts_with(process + "/task/") && directory.ends_with("/fd"));
    if (error || !ownDescriptors) return std::nullopt;
    const std::string name = path.filename().string();
    int descriptor = -1;
    // The whole name has to be a number: "3" gives descriptor 3, while "3x" stops early and is no
    // descriptor.
    const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    if (problem != std::errc{} || end != name.data() + name.size()) return std::nullopt;
    return descriptor;
}

std::string KeyOf(const struct stat& status)
{
    if (S_ISCHR(status.st_mode)) return {};
    return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace

OutputTarget ResolveOutput(const std::string& path)
{
    constexpr int MostLinks = 40;  // as the system allows when it follows them
    fs::path current = path;
    // One pass more than MostLinks, so that the path reached after exactly 40 links is still
    // looked at; a 41st link ends in ELOOP.
    for (int link = 0; link <= MostLinks; ++link) {
        // Asked before the link test at every step, because an entry of a descriptor directory is
        // a link itself, and following it would lead past the open descriptor to its file.
        if (const auto descriptor = OwnDescriptor(current)) return {*descriptor, {}};
        std::error_code error;
        // A path that does not exist is no link either, so a new file ends the search as itself.
        if (!fs::is_symlink(current, error)) return {-1, current.string()};
        const fs::path target = fs::read_symlink(current, error);
        if (error) throw FileError(path, error.value());
        // A relative target counts from the link's directory, not the working one: out/latest
        // leading to run1.csv means out/run1.csv.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw FileError(path, ELOOP);
}

bool WritesFile(const std::string& path)
{
    const OutputTarget target = ResolveOutput(path);
    if (target.Descriptor >= 0) return false;
    struct stat status {};
    // A path that stat cannot find counts as a file, since writing would create it; pipes and
    // devices do not count.
    return stat(target.Path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

std::string OutputFileKey(const std::string& path)
{
    const OutputTarget target = ResolveOutput(path);
    if (target.Descriptor >= 0) return DescriptorFileKey(target.Descriptor);
    struct stat status {};
    if (stat(target.Path.c_str(), &status) == 0) return KeyOf(status);
    std::error_code error;
    // No inode exists yet, so the path is made absolute and normalised: two spellings of one new
    // file, such as "new.csv" and "./new.csv", get the same key.
    return "path " + fs::weakly_canonical(fs::absolute(target.Path), error).string();
}

std::string DescriptorFileKey(int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) == 0) return KeyOf(status);
    return "descriptor " + std::to_string(descriptor);
}
