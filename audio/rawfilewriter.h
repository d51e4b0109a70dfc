// Writes a stream's own compressed bytes to a file as they come, synced to
// the disk about once a second, for recordings kept in the station's codec.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "audio/recorder.h"
#include "audio/recordfile.h"

namespace audio {

class RawFileWriter final : public RecordWriter
{
public:
    // Creates the file on the caller's thread; null with *error set on failure.
    static std::unique_ptr<RawFileWriter> create(const std::string &path, int *error);

    bool write(const uint8_t *data, size_t size) override;
    bool finish() override;
    void abandon() override { file_.close(); }
    int systemError() const override { return file_.error(); }

private:
    RawFileWriter() = default;

    RecordFile file_;
    std::chrono::steady_clock::time_point lastSync_ = std::chrono::steady_clock::now();
};

} // namespace audio
