// A build without FFmpeg's libraries writes GIF movies only.
#include "MovieFile.h"

bool VideosAvailable()
{
    return false;
}

std::string VideoEncoderProblem()
{
    return "MP4 and WebM movies are not available: this build has no FFmpeg libraries";
}

std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string&, MovieOutput&)
{
    throw MovieError(VideoEncoderProblem());
}
