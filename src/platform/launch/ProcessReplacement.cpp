/*
 * Finds sibling programs through /proc/self/exe and replaces the running process image with execv.
 */
#include "platform/launch/ProcessReplacement.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace vellicor {

std::filesystem::path programBesideThisOne(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Never a bare name: execv would take it from the working folder.
    return ec ? std::filesystem::path() : self.parent_path() / name;
}

int replaceThisProcess(const std::filesystem::path& program, char** argv) {
    // argv[0] is replaced by program's path. argv must hold at least argv[0] and end with a null
    // pointer, because copying starts at argv + 1.
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    for (char** arg = argv + 1; *arg != nullptr; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    return errno;
}

} // namespace vellicor
