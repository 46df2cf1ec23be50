// Writes a stereo buffer as an Ogg Vorbis file through libvorbisenc, the same bytes every run
// for the same samples.
#pragma once

#include <string>

#include "synth.h"

// writes `path`, creating its folders; false if the file cannot be written
bool write_ogg(const Stereo& s, const std::string& path, int serial);
