// ProgramBinaryCache: linked programs kept on disk between runs.
//
// DOES: keep the binary of a program the driver has linked in a folder, one file per program,
// keyed by its two sources and the driver (vendor, renderer and version strings), written
// atomically with a header and a checksum; give it back to a later run, which then loads it
// instead of compiling (a driver's first compile costs milliseconds of every start-up). A file
// that is short, damaged, of another driver or refused by the driver is passed over (the caller
// compiles, and the new binary replaces it).
// DOES NOT: work without GL_OES_get_program_binary (a browser's WebGL has none: programs are
// compiled as always), or evict files (the engine has a couple of programs; a driver update
// leaves a few kilobytes behind under keys nobody asks for).
#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine {

/// The process-wide store of program binaries.
class ProgramBinaryCache {
public:
    /// The folder binaries live in (made, with the folders above it, when first written); empty
    /// turns the store off.
    static void setFolder(const std::string& folder);
    /// The folder, or empty when the store is off.
    static const std::string& getFolder();
    /// Loads the stored binary of the program made from vertex and fragment into program (an
    /// empty program object); true when it is linked from it, false (nothing logged) when there
    /// is none that this driver takes.
    static bool load(GLuint program, const std::string& vertex, const std::string& fragment);
    /// Stores the binary of program, just linked from vertex and fragment; the first failure to
    /// write (a folder that cannot be written) is logged, and nothing else changes.
    static void store(GLuint program, const std::string& vertex, const std::string& fragment);
};

}  // namespace engine
