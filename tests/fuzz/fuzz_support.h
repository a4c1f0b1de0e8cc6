// What the fuzz targets share: a machine set up as the runner sets one up, with no file
// system reached through its channels, and a run bounded in instructions and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lang/zqexec.h"

// Channels on memory: a short fixed text to read, and nowhere to write.
struct FuzzChannels {
    FuzzChannels();
    void reopen();  // the text to read from its start again
    ZQ_DefInput_File in;
    ZQ_DefOutput_File out;
};

// Called once per process: a tighter memory budget, so that a run stays quick.
void fuzz_init();

// A path that reads back the given bytes (an anonymous file in memory), or "" on failure.
// The file is closed by the next call.
std::string bytes_as_file(const uint8_t* data, std::size_t size);

// Runs a loaded or compiled program on the channels twice, and stops it each time: stepped,
// as a debugger runs it, for a bounded number of instructions (and at most a couple of
// seconds); then in the plain loop, on the machine's own form of the code, stopped from a
// second thread after a few milliseconds, as the environment's stop does.
void run_bounded(ZQExec& exec, FuzzChannels& channels);
