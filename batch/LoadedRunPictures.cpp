// The painter of a program built with Qt: the pictures module, loaded when
// the first picture is asked for. It lies beside the program in the build
// and in the library folder once installed.
#include "RunPictures.h"

#include "LoadModule.h"

namespace {

PicturesModule* LoadPainter()
{
    try {
        return reinterpret_cast<PicturesModuleFunction>(
            LoadModuleFunction("steeplewood-pictures.so", PicturesModuleEntry))();
    } catch (const ModuleUnavailable& error) {
        throw PicturesUnavailable(std::string("--plot and --map cannot be drawn: ") + error.what());
    }
}

class LoadedRunPictures : public RunPictures {
public:
    void Start() override
    {
        if (!Painter) Painter.reset(LoadPainter());
        ThrowIfFailed<PicturesUnavailable>(Painter->Start());
    }

    std::string Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                      const std::string& title, bool svg) override
    {
        Start();
        std::string picture;
        ThrowIfFailed<PicturesUnavailable>(Painter->Chart(counts, firstCycle, numChurches, title, svg, picture));
        return picture;
    }

    std::string Map(const Grid& landscape) override
    {
        Start();
        std::string picture;
        ThrowIfFailed<PicturesUnavailable>(Painter->Map(landscape, picture));
        return picture;
    }

private:
    std::unique_ptr<PicturesModule> Painter;
};

}  // namespace

std::unique_ptr<RunPictures> MakeRunPictures()
{
    return std::make_unique<LoadedRunPictures>();
}
