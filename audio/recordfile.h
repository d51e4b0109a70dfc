// A recording's file on disk: created on the caller's thread (so that a
// folder that cannot be written is reported at once), written and synced on
// the recorder's thread. What was synced survives a kill or a power cut; a
// write that fails (a full disk) is cut back so the file ends cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

class RecordFile
{
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Creates or truncates the file. Returns 0 or a BASS error code.
    int create(const std::string &path);
    bool isOpen() const { return fd_ >= 0; }

    // All bytes or, on failure, none: a partial write is cut off again.
    bool write(const void *data, size_t size);
    // Flushes what was written to the disk; it is then the point that
    // cutBack() returns to.
    bool sync();
    // After a failure: drops everything written since the last sync().
    void cutBack();
    void close();

    uint64_t size() const { return size_; }
    // The system's error number of the last failure, 0 when none.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
    uint64_t size_ = 0;   // bytes written
    uint64_t synced_ = 0; // bytes known to be on disk
};

} // namespace audio
