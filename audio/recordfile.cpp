/*
 * Tracks a file's length by two counts: write() adds to size_ only when all bytes went out, and
 * sync() then moves synced_ up to it, the length that cutBack() returns to.
 */
#include "audio/recordfile.h"

#include <cerrno>

#include "audio/audiolib.h"
#include "audio/debuglog.h"

#include <fcntl.h>
#include <unistd.h>

namespace audio {

RecordFile::~RecordFile()
{
    close();
}

int RecordFile::create(const std::string &path)
{
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = errno;
        debugLog("recording: cannot create the file (errno %d)", errno);
        return BASS_ERROR_CREATE;
    }
    size_ = synced_ = 0;
    return 0;
}

bool RecordFile::write(const void *data, size_t size)
{
    if (fd_ < 0)
        return false;
    const auto *bytes = static_cast<const uint8_t *>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC; // a write of nothing: the disk is full
            debugLog("recording: write failed (errno %d)", n < 0 ? errno : 0);
            // If 600 of 1000 bytes went out, the file is cut back to size_. The seek is needed
            // because ftruncate() leaves the file offset past the new end, where a next write
            // would leave a gap of zeros.
            if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) == 0)
                ::lseek(fd_, static_cast<off_t>(size_), SEEK_SET);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += size;
    return true;
}

bool RecordFile::sync()
{
    if (fd_ < 0)
        return false;
    // EINVAL is how fdatasync() answers for a file that does not support syncing, such as a pipe;
    // it counts as success, so the recording goes on.
    if (::fdatasync(fd_) != 0 && errno != EINVAL) {
        error_ = errno;
        return false;
    }
    synced_ = size_;
    return true;
}

void RecordFile::cutBack()
{
    if (fd_ < 0 || size_ == synced_)
        return;
    if (::ftruncate(fd_, static_cast<off_t>(synced_)) == 0) {
        ::lseek(fd_, static_cast<off_t>(synced_), SEEK_SET);
        size_ = synced_;
    }
}

void RecordFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace audio
