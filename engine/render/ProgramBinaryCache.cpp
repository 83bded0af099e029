#include "engine/render/ProgramBinaryCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // glGetProgramBinary and glProgramBinary, which the OES extension gives ES 2
#endif

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::string g_folder;

#ifndef __EMSCRIPTEN__
bool g_writeFailed = false;  // said once: a folder that cannot be written stays so

void logWriteFailure(const std::string& what, int error) {
    if (g_writeFailed) return;
    g_writeFailed = true;
    log("ProgramBinaryCache: cannot write %s (%s): programs are compiled at every start", what.c_str(),
        std::strerror(error));
}

constexpr char kMagic[4] = {'H', 'D', 'P', 'B'};
constexpr uint32_t kVersion = 1;
// A program binary is kilobytes; a file far larger is not one of ours.
constexpr std::size_t kMaxBinary = 16u * 1024u * 1024u;

// Written to disk as raw memory: 4 + 4 + 4 + 4 + 8 = 24 bytes, with the binary right behind. A
// changed layout needs a new kVersion, so that load refuses the older files.
struct Header {
    char magic[4];
    uint32_t version;
    uint32_t format;
    uint32_t length;
    uint64_t checksum;  // of the key and the binary
};

// Passing one call's result as hash to the next continues the sum, as if both buffers lay end to
// end; the checksum joins key and binary this way.
uint64_t fnv1a(const void* data, std::size_t size, uint64_t hash = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

std::string glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// The sources and the driver that linked them: a binary is only good for the same of both.
std::string keyOf(const std::string& vertex, const std::string& fragment) {
    std::string key = vertex;
    for (const std::string& part : {fragment, glString(GL_VENDOR), glString(GL_RENDERER), glString(GL_VERSION)}) {
        // The zero byte marks where a part ends: without it "ab" + "c" and "a" + "bc" would make
        // one key.
        key += '\0';
        key += part;
    }
    return key;
}

std::string fileOf(const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
    return g_folder + "/" + name;
}

bool driverKeepsBinaries() {
    static int known = -1;  // asked once: the answer is the driver's
    if (known < 0) {
        // Stays 0 when the driver rejects the query, which then counts as no support.
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        while (glGetError() != GL_NO_ERROR) {
        }  // an older driver may not know the query
        known = glString(GL_EXTENSIONS).find("GL_OES_get_program_binary") != std::string::npos && formats > 0;
    }
    return known == 1;
}
#endif

}  // namespace

void ProgramBinaryCache::setFolder(const std::string& folder) {
    g_folder = folder;
#ifndef __EMSCRIPTEN__
    // A new folder may work where the last one failed, so its first failure is logged again.
    g_writeFailed = false;
#endif
    while (g_folder.size() > 1 && g_folder.back() == '/') g_folder.pop_back();
}

const std::string& ProgramBinaryCache::getFolder() { return g_folder; }

bool ProgramBinaryCache::load(GLuint program, const std::string& vertex, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
    (void)program, (void)vertex, (void)fragment;
    return false;
#else
    if (g_folder.empty() || !driverKeepsBinaries()) return false;
    const std::string key = keyOf(vertex, fragment);
    std::ifstream in(fileOf(key), std::ios::binary);
    if (!in) return false;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    // The length is checked before it sizes the buffer, so a damaged header cannot ask for
    // gigabytes.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion || header.length == 0 ||
        header.length > kMaxBinary)
        return false;
    std::vector<char> binary(header.length);
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size()))) return false;
    // Catches damaged bytes, and also a file lying under another key's name, since the sum starts
    // from this key's hash.
    if (fnv1a(binary.data(), binary.size(), fnv1a(key.data(), key.size())) != header.checksum) return false;
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) {
    }  // a format this driver no longer takes is an error of the call, not of the caller's
    return linked == GL_TRUE;
#endif
}

void ProgramBinaryCache::store(GLuint program, const std::string& vertex, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
    (void)program, (void)vertex, (void)fragment;
#else
    if (g_folder.empty() || !driverKeepsBinaries()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxBinary) return;
    std::vector<char> file(sizeof(Header) + static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, file.data() + sizeof(Header));
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    file.resize(sizeof(Header) + static_cast<std::size_t>(written));
    const std::string key = keyOf(vertex, fragment);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.format = format;
    header.length = static_cast<uint32_t>(written);
    header.checksum = fnv1a(file.data() + sizeof(Header), static_cast<std::size_t>(written), fnv1a(key.data(), key.size()));
    std::memcpy(file.data(), &header, sizeof header);
    // The folder and the ones above it (a first start has neither the cache nor the data
    // folder yet).
    std::error_code made;
    std::filesystem::create_directories(g_folder, made);
    if (made) {
        logWriteFailure(g_folder, made.value());
        return;
    }
    const std::string path = fileOf(key);
    if (const int error = FileUtils::writeAtomicallyAt(path, file.data(), file.size())) logWriteFailure(path, error);
#endif
}

}  // namespace engine
