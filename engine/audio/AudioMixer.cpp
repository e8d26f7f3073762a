/*
 * Keeps the voices being heard and adds them into a stereo buffer. Update matches the new voice
 * list by id against the one held: a known id goes on from its own play position and current
 * gains, an unknown one starts at startPosition. Both lists are sorted by id, so one forward pass
 * is enough. Render then sums the voices and clamps the result; a voice that has run out is marked
 * done and stays, silent, until an Update leaves its id out.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Update(const std::vector<MixVoice>& voices) {
  sorted_.assign(voices.begin(), voices.end());
  if (sorted_.size() > kMaxVoices) {
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const MixVoice& a, const MixVoice& b) {
      if (a.priority != b.priority) return a.priority < b.priority;
      return std::max(a.gainLeft, a.gainRight) > std::max(b.gainLeft, b.gainRight);
    });
    sorted_.resize(kMaxVoices);
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [](const MixVoice& a, const MixVoice& b) { return a.id < b.id; });

  scratch_.clear();
  size_t old = 0;
  for (MixVoice& v : sorted_) {
    if ((!v.data && !v.pcm16) || v.channels < 1 || v.channels > 2 || v.frequency <= 0) continue;
    while (old < voices_.size() && voices_[old].v.id < v.id) ++old;
    Active a;
    bool fresh = false;
    if (old < voices_.size() && voices_[old].v.id == v.id) {
      // Position, done flag, current gains and clip data come from the held voice and
      // startPosition is ignored, so a seek needs a new id to be heard.
      a = std::move(voices_[old++]);
      a.v.pitch = v.pitch;
      a.v.loop = v.loop;
      a.v.gainLeft = v.gainLeft;
      a.v.gainRight = v.gainRight;
      a.v.priority = v.priority;
    } else {
      a.v = std::move(v);
      a.pos = std::max(0.0, a.v.startPosition);
      fresh = true;
    }
    // Data from the game side is never trusted to be finite.
    auto sane = [](float g, float hi) { return g >= 0 ? std::min(g, hi) : 0.0f; };
    // NaN and negatives fail g >= 0 and become 0; a gain of 1.5 becomes 1.
    a.v.pitch = sane(a.v.pitch, 16.0f);
    a.v.gainLeft = sane(a.v.gainLeft, 1.0f);
    a.v.gainRight = sane(a.v.gainRight, 1.0f);
    // Written as a negated test so that NaN also restarts at 0.
    if (!(a.pos < 1e12)) a.pos = 0;
    if (fresh) {
      // A new voice starts at its level: ramping up from silence would soften every attack.
      a.curLeft = a.v.gainLeft;
      a.curRight = a.v.gainRight;
    }
    scratch_.push_back(std::move(a));
  }
  voices_.swap(scratch_);
  scratch_.clear();  // frees the clip data of voices that were dropped
  sorted_.clear();
}

size_t AudioMixer::ActiveVoices() const {
  size_t n = 0;
  for (const Active& a : voices_) n += a.done ? 0 : 1;
  return n;
}

namespace {
float Sample(float v) {
  return v;
}
float Sample(int16_t v) {
  return v / 32768.0f;
}
}  // namespace

template <class SampleT>
void AudioMixer::MixVoiceInto(Active& a, const std::vector<SampleT>& d, float* out, int frames,
                              int rate) {
  const int ch = a.v.channels;
  const size_t len = d.size() / ch;
  if (len == 0) {
    a.done = true;
    return;
  }
  if (a.pos >= static_cast<double>(len)) {
    if (!a.v.loop) {
      a.done = true;
      return;
    }
    a.pos = std::fmod(a.pos, static_cast<double>(len));
  }
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 and a 44100 output rate gives 0.5, so
  // every other output frame falls halfway between two clip frames.
  const double step = static_cast<double>(a.v.frequency) * a.v.pitch / rate;
  // Level changes glide over the buffer, so fades and pans do not click.
  const float dl = (a.v.gainLeft - a.curLeft) / frames;
  const float dr = (a.v.gainRight - a.curRight) / frames;
  float gl = a.curLeft, gr = a.curRight;
  double pos = a.pos;
  for (int i = 0; i < frames; ++i) {
    size_t i0 = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(i0));
    size_t i1 = i0 + 1;
    bool haveNext = i1 < len;
    if (!haveNext && a.v.loop) {
      i1 = 0;
      haveNext = true;
    }
    // With one channel ch - 1 is 0, so both sides read the same sample.
    float l0 = Sample(d[i0 * ch]), r0 = Sample(d[i0 * ch + ch - 1]);
    float l1 = haveNext ? Sample(d[i1 * ch]) : 0.0f;
    float r1 = haveNext ? Sample(d[i1 * ch + ch - 1]) : 0.0f;
    gl += dl;
    gr += dr;
    out[2 * i] += (l0 + (l1 - l0) * frac) * gl;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
    pos += step;
    if (pos >= static_cast<double>(len)) {
      if (!a.v.loop) {
        a.done = true;
        break;
      }
      // One step can pass the end more than once: with 4 frames, 3 + 10 = 13 wraps to 1.
      pos = std::fmod(pos, static_cast<double>(len));
    }
  }
  a.pos = pos;
  // Set to the exact targets so that rounding in the repeated additions does not carry into the
  // next buffer.
  a.curLeft = a.v.gainLeft;
  a.curRight = a.v.gainRight;
}

void AudioMixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  for (Active& a : voices_) {
    if (a.done) continue;
    if (a.v.data)
      MixVoiceInto(a, *a.v.data, out, frames, rate_);
    else
      MixVoiceInto(a, *a.v.pcm16, out, frames, rate_);
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
