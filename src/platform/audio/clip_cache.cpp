/*
 * Maps a clip's definition text to one file and moves rendered samples in and out of it. Store
 * writes a header, the text and the raw floats in that order, and Load reads them back in the same
 * order, stopping at the first part that differs. Both go through EntryFile, Fnv and Header, so a
 * change to the layout has to be made on both sides at once.
 */
#include "platform/audio/clip_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orv {

namespace fs = std::filesystem;

namespace {

// Has no terminating zero, so it is copied and compared by its size.
constexpr char kMagic[8] = {'O', 'R', 'V', 'C', 'L', 'I', 'P', '1'};

// FNV-1a, 64 bits, from `seed`: names entries and checks their samples (not a defence against anyone,
// only against cut and damaged files).
std::uint64_t Fnv(const void* data, size_t size, std::uint64_t seed = 1469598103934665603ull) {
  // Read as unsigned bytes, so values above 127 are not sign-extended into the xor.
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = seed;
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The entry's fixed header, in the machine's byte order (a cache never leaves the machine).
struct Header {
  // The fields add up to 40 bytes without gaps, and the struct is written and read as raw memory.
  char magic[8];
  std::uint32_t version;
  std::uint32_t channels;
  std::uint64_t frames;
  std::uint64_t textBytes;
  std::uint64_t checksum;  // of the samples' bytes
};

}  // namespace

// A variable that is empty or holds a relative path counts as unset, so a relative XDG_CACHE_HOME
// falls through to HOME.
std::optional<fs::path> ClipCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "orvalen" / "clips";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".cache" / "orvalen" / "clips";
  return std::nullopt;
}

fs::path ClipCache::EntryFile(std::string_view text) const {
  const std::uint32_t version = kSynthVersion;
  // The version's hash seeds the text's, which equals hashing the version's bytes followed by the
  // text.
  const std::uint64_t h = Fnv(text.data(), text.size(), Fnv(&version, sizeof version));
  // The longest name is 16 hex digits, "-v", 10 digits and ".clip": 33 characters and the
  // terminator.
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-v%u.clip", static_cast<unsigned long long>(h), version);
  return folder_ / name;
}

std::optional<std::vector<float>> ClipCache::Load(std::string_view text, std::int64_t frames, int channels) const {
  const fs::path file = EntryFile(text);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ++misses_;
    return std::nullopt;
  }
  // A failed check after the file has opened counts as damaged, not as a miss.
  const auto damaged = [&]() -> std::optional<std::vector<float>> {
    ++damaged_;
    return std::nullopt;
  };
  Header h{};
  // The sizes are compared with the caller's before anything is allocated, so a damaged header
  // cannot ask for a huge buffer. The sign of `frames` is tested before its cast to unsigned.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.version != kSynthVersion || h.channels != static_cast<std::uint32_t>(channels) || frames < 0 ||
      h.frames != static_cast<std::uint64_t>(frames) || h.textBytes != text.size())
    return damaged();
  std::string stored(text.size(), '\0');
  // Different texts of one length may share a hash, and so a file; only this comparison tells them
  // apart.
  if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())) || stored != text) return damaged();
  std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  const auto bytes = static_cast<std::streamsize>(samples.size() * sizeof(float));
  // Bytes left over after the last sample also reject the entry.
  if (!in.read(reinterpret_cast<char*>(samples.data()), bytes) || in.peek() != std::char_traits<char>::eof())
    return damaged();
  if (Fnv(samples.data(), samples.size() * sizeof(float)) != h.checksum) return damaged();
  ++hits_;
  return samples;
}

std::string ClipCache::Store(std::string_view text, int channels, const std::vector<float>& samples) const {
  // The channel count is tested first because the remainder would divide by zero; 7 samples in 2
  // channels are refused.
  if (channels <= 0 || samples.size() % static_cast<size_t>(channels) != 0) return "clip cache: samples do not fill whole frames";
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return "clip cache: cannot make " + folder_.string() + ": " + ec.message();
  const fs::path file = EntryFile(text);
  // In the same folder, so the rename stays within one file system. mkostemp replaces the X's in
  // place, after which `temp` holds the real name.
  std::string temp = (folder_ / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return "clip cache: cannot write in " + folder_.string() + ": " + std::strerror(errno);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kSynthVersion;
  h.channels = static_cast<std::uint32_t>(channels);
  h.frames = samples.size() / static_cast<size_t>(channels);
  h.textBytes = text.size();
  h.checksum = Fnv(samples.data(), samples.size() * sizeof(float));
  const auto writeAll = [fd](const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
      // One write may take fewer bytes than asked, so the loop goes on from where it stopped; an
      // interrupted call is repeated.
      const ssize_t n = ::write(fd, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  };
  // No flush to disk: an entry cut by a crash fails its checksum and is made again.
  const bool written = writeAll(&h, sizeof h) && writeAll(text.data(), text.size()) &&
                       writeAll(samples.data(), samples.size() * sizeof(float));
  // Kept now because close may change errno; a failed rename, which comes later, reads errno
  // afresh.
  const int err = errno;
  ::close(fd);
  if (!written || std::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = std::strerror(written ? errno : err);
    ::unlink(temp.c_str());
    return "clip cache: cannot write " + file.string() + ": " + why;
  }
  return "";
}

}  // namespace orv
