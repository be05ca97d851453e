// The painter of a program built with Qt: the pictures module, loaded when
// the first picture is asked for. It lies beside the program in the build
// and in the library folder once installed.
#include "RunPictures.h"

#include "LoadModule.h"

namespace {

RunPictures* LoadPainter()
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
