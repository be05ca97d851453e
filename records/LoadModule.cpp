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
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&LoadingCodeFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) !=
            0 &&
        map != nullptr && map->l_name[0] != '\0')
        return fs::absolute(map->l_name).parent_path();
    // The program itself, whose file the loader knows by no name.
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

void* LoadModuleFunction(const std::string& name, const char* entry)
{
    const fs::path besideCode = LoadingCodeFolder();
    const fs::path installed = besideCode / MODULE_FOLDER_FROM_PROGRAM;
    for (const fs::path& folder : {besideCode, installed}) {
        const fs::path module = folder / name;
        if (!fs::exists(module)) continue;
        // Never closed: neither Qt nor FFmpeg is made to be unloaded.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw ModuleUnavailable(dlerror());
        if (void* function = dlsym(handle, entry)) return function;
        throw ModuleUnavailable(module.string() + " is not the module expected: it has no " + entry);
    }
    throw ModuleUnavailable(name + " is missing from " + besideCode.string() + " and " + installed.string());
}
