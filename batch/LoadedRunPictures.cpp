// The painter of a program built with Qt: the pictures module, loaded when
// the first picture is asked for. It lies beside the program in the build
// and in the library folder once installed.
#include "RunPictures.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* ModuleName = "steeplewood-pictures.so";

// The module's handle is kept for the whole process: Qt does not unload.
RunPictures* LoadPainter()
{
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    std::string reasons;
    for (const fs::path& folder : {programFolder, programFolder / PICTURES_MODULE_FOLDER}) {
        const fs::path module = folder / ModuleName;
        if (!fs::exists(module)) continue;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw PicturesUnavailable(std::string("--plot and --map cannot be drawn: ") + dlerror());
        const auto make = reinterpret_cast<PicturesModuleFunction>(dlsym(handle, PicturesModuleEntry));
        if (!make)
            throw PicturesUnavailable("--plot and --map cannot be drawn: " + module.string() +
                                      " is not the pictures module");
        return make();
    }
    throw PicturesUnavailable("--plot and --map cannot be drawn: " + std::string(ModuleName) + " is missing from " +
                              programFolder.string() + " and " + (programFolder / PICTURES_MODULE_FOLDER).string());
}

class LoadedRunPictures : public RunPictures {
public:
    void Start() override
    {
        if (!Painter) Painter.reset(LoadPainter());
        Painter->Start();
    }

    std::string Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                      const std::string& title, bool svg) override
    {
        Start();
        return Painter->Chart(counts, firstCycle, numChurches, title, svg);
    }

    std::string Map(const Grid& landscape) override
    {
        Start();
        return Painter->Map(landscape);
    }

private:
    std::unique_ptr<RunPictures> Painter;
};

}  // namespace

std::unique_ptr<RunPictures> MakeRunPictures()
{
    return std::make_unique<LoadedRunPictures>();
}
