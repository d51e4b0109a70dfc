/*
 * Passes the bytes on to a RecordFile and syncs only inside write(), on the first call a second or
 * more after the last sync; what comes after that waits for the next such write or finish().
 */
#include "audio/rawfilewriter.h"

namespace audio {

std::unique_ptr<RawFileWriter> RawFileWriter::create(const std::string &path, int *error)
{
    std::unique_ptr<RawFileWriter> writer(new RawFileWriter);
    *error = writer->file_.create(path);
    return *error == 0 ? std::move(writer) : nullptr;
}

bool RawFileWriter::write(const uint8_t *data, size_t size)
{
    if (!file_.write(data, size))
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastSync_ >= std::chrono::seconds(1)) {
        lastSync_ = now;
        return file_.sync();
    }
    return true;
}

bool RawFileWriter::finish()
{
    const bool ok = file_.sync();
    file_.close();
    return ok;
}

} // namespace audio
