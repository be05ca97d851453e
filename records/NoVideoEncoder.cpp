// A build without FFmpeg's libraries writes GIF movies only.
#include "MovieFile.h"

bool VideosAvailable()
{
    return false;
}

std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string&)
{
    throw MovieError("MP4 and WebM movies are not available: this build has no FFmpeg libraries");
}
