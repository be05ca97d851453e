// The batch program built without Qt draws no pictures.
#include "RunPictures.h"

std::unique_ptr<RunPictures> MakeRunPictures()
{
    return nullptr;
}
