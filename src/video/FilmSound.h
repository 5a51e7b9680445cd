// Carries a film's sound from its decoder to a stream of the mixer, keeping a
// short lead queued so the sound never waits for the next tick.
#pragma once

#include "platform/AudioMixer.h"
#include "platform/FilmDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFilmSound {
public:
    // Opens a stream on mixer; false (and no sound) without a mixer or when
    // the mixer makes none.
    bool Start(platform::AudioMixer* mixer);
    bool IsStarted() const { return m_stream != nullptr; }
    // The decoder's options that give sound in the stream's format.
    platform::FilmOpenOptions DecoderOptions() const;
    // Tops the queue up from the decoder to the lead.
    void Feed(platform::FilmDecoder& decoder);
    // The film jumped: what is queued is dropped.
    void Restart();
    // Releases the stream, which goes silent at once.
    void Stop();

private:
    std::unique_ptr<platform::AudioStream> m_stream;
    platform::MixFormat m_format;
    std::vector<int16_t> m_chunk;
};
