// Finding and loading a module on demand.
#include "LoadModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>

namespace {

namespace fs = std::filesystem;

// The folder of the file that holds this code: the program's, or that of the
// module that was loaded with it (the Python package's core).
fs::path LoadingCodeFolder()
{
    std::error_code error;
    Dl_info info{};
    link_map* code = nullptr;
    const bool found = dladdr1(reinterpret_cast<void*>(&LoadingCodeFolder), &info, reinterpret_cast<void**>(&code),
                               RTLD_DL_LINKMAP) != 0;
    // The program itself is known to the loader by no name.
    if (!found || code == nullptr || code->l_name[0] == 0)
        return fs::read_symlink("/proc/self/exe", error).parent_path();
    return fs::absolute(code->l_name, error).parent_path();
}

}  // namespace

void* LoadModuleFunction(const std::string& name, const char* entry)
{
    const fs::path besideCode = LoadingCodeFolder();
    const fs::path installed = besideCode / MODULE_FOLDER_FROM_PROGRAM;
    for (const fs::path& folder : {besideCode, installed}) {
        const fs::path module = folder / name;
        std::error_code unreadable;
        if (!fs::exists(module, unreadable)) continue;
        // Never closed: neither Qt nor FFmpeg is made to be unloaded.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw ModuleUnavailable(dlerror());
        if (void* function = dlsym(handle, entry)) return function;
        throw ModuleUnavailable(module.string() + " is not the module expected: it has no " + entry);
    }
    throw ModuleUnavailable(name + " is missing from " + besideCode.string() + " and " + installed.string());
}
