/*
 * Builds timelines, either from a parsed JSON document or step by step in code, as tracks that
 * each hold a list of clips. FromJson checks every value as it reads it: malformed data rejects
 * the whole timeline, while an animation clip that cannot be loaded or an unknown behaviour drops
 * just that clip. Playable clips get a factory that makes a fresh behaviour on each call. Clips
 * read from JSON end up sorted by start time, and AddClip keeps that order when it inserts.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<TimelineAsset> TimelineAsset::Load(std::string_view path) {
  return AnimationAssets::Current().Timeline(path);
}

double TimelineAsset::duration() const {
  // A negative duration_ means none was set. The length is then the latest clip end over all
  // tracks, muted ones included, or 0 without clips: clips ending at 1.5 and 2 give 2.
  if (duration_ >= 0) return duration_;
  double end = 0;
  for (const auto& t : tracks)
    for (const auto& c : t.clips) end = std::max(end, c.end());
  return end;
}

// The returned reference points into the tracks vector, so adding another track may invalidate it.
TimelineTrack& TimelineAsset::AddTrack(TimelineTrackType type, std::string trackName,
                                       std::string bindingPath) {
  TimelineTrack t;
  t.type = type;
  t.name = std::move(trackName);
  t.binding = std::move(bindingPath);
  tracks.push_back(std::move(t));
  return tracks.back();
}

TimelineClip& TimelineAsset::AddClip(TimelineTrack& track, double start, double duration,
                                     std::shared_ptr<AnimationClip> clip) {
  TimelineClip c;
  c.start = start;
  c.duration = duration;
  c.animationClip = std::move(clip);
  // Needs the list to be sorted by start already. A clip goes after those with an equal start:
  // inserting 1 into 0, 1, 3 puts it at index 2. The returned reference lasts until the track's
  // clip list next changes.
  auto it = std::upper_bound(track.clips.begin(), track.clips.end(), start,
                             [](double s, const TimelineClip& x) { return s < x.start; });
  return *track.clips.insert(it, std::move(c));
}

namespace {

// A missing key counts as success and leaves out as it was, so callers put the default there
// first. False means that the value is not a number or not finite.
bool Number(const Json& j, const char* key, double& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  out = j[key].get<double>();
  return std::isfinite(out);
}

bool Text(const Json& j, const char* key, std::string& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_string()) return false;
  out = j[key].get<std::string>();
  return true;
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const Json& doc, std::string_view source) {
  std::string src(source);
  // Logs the reason and yields the null that FromJson returns, which discards everything read so
  // far.
  auto fail = [&](const std::string& what) {
    Log::Error("Timeline '" + src + "' is malformed: " + what);
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected an object");
  auto tl = std::make_shared<TimelineAsset>();
  // The default name is what follows the last slash, so "Timelines/HillInto" gives "HillInto"; a
  // "name" in the document replaces it.
  tl->name = src.substr(src.find_last_of('/') == std::string::npos ? 0 : src.find_last_of('/') + 1);
  if (!Text(doc, "name", tl->name)) return fail("\"name\" is not text");
  // Stays at -1 when the key is absent, which tells duration() to work the length out from the
  // clips. A negative number in the document is refused, so it cannot be taken for that marker.
  double dur = -1;
  if (!Number(doc, "duration", dur) || (doc.contains("duration") && dur < 0))
    return fail("\"duration\" is not a number >= 0");
  tl->duration_ = dur;
  if (!doc.contains("tracks") || !doc["tracks"].is_array()) return fail("no \"tracks\" list");
  const Json& tracks = doc["tracks"];
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Json& tj = tracks[i];
    std::string where = "track " + std::to_string(i);
    if (!tj.is_object()) return fail(where + " is not an object");
    TimelineTrack track;
    track.name = "Track " + std::to_string(i);
    std::string type, post;
    if (!Text(tj, "type", type) || !Text(tj, "name", track.name) ||
        !Text(tj, "binding", track.binding) || !Text(tj, "postPlaybackState", post))
      return fail(where + ": type, name, binding and postPlaybackState are texts");
    auto tt = ParseEnum<TimelineTrackType>(type);
    if (!tt) return fail(where + " has the unknown type '" + type + "'");
    track.type = *tt;
    if (!post.empty()) {
      auto pp = ParseEnum<ActivationPostPlayback>(post);
      if (!pp) return fail(where + " has the unknown postPlaybackState '" + post + "'");
      track.postPlaybackState = *pp;
    }
    if (tj.contains("muted")) {
      if (!tj["muted"].is_boolean()) return fail(where + ": \"muted\" is not true or false");
      track.muted = tj["muted"].get<bool>();
    }
    if (tj.contains("clips")) {
      if (!tj["clips"].is_array()) return fail(where + ": \"clips\" is not a list");
      for (size_t k = 0; k < tj["clips"].size(); ++k) {
        const Json& cj = tj["clips"][k];
        std::string cw = where + " clip " + std::to_string(k);
        if (!cj.is_object()) return fail(cw + " is not an object");
        TimelineClip c;
        std::string path;
        if (!Number(cj, "start", c.start) || !Number(cj, "duration", c.duration) ||
            !Number(cj, "clipIn", c.clipIn) || !Number(cj, "speed", c.speed) || c.start < 0 ||
            c.duration < 0 || !Text(cj, "clip", path) || !Text(cj, "behaviour", c.behaviour) ||
            !Text(cj, "name", c.displayName))
          return fail(cw + " has a bad start, duration, clipIn, speed or name");
        if (track.type == TimelineTrackType::Animation) {
          if (path.empty()) return fail(cw + " names no \"clip\"");
          c.animationClip = AnimationAssets::Current().Clip(path);
          if (!c.animationClip) continue;  // reported by the loader
          // Without a duration the clip plays to its natural length at its speed: 3 seconds at
          // speed 2 last 1.5. A speed of 0 or below gives 0, which also avoids dividing by zero.
          if (!cj.contains("duration"))
            c.duration = c.speed > 0 ? c.animationClip->length() / c.speed : 0.0;
        } else if (track.type == TimelineTrackType::Playable) {
          if (c.behaviour.empty()) return fail(cw + " names no \"behaviour\"");
          if (!PlayableBehaviourRegistry::Has(c.behaviour)) {
            Log::Error("Timeline '" + src + "': " + cw + " names the unknown behaviour '" +
                       c.behaviour + "'");
            continue;
          }
          // The fields are copied because the factory outlives the document, and held by shared
          // pointer so that copies of the factory share them.
          auto fields =
              std::make_shared<Json>(cj.contains("fields") ? cj["fields"] : Json::object());
          // Made once here so that bad fields are reported once, with the file.
          PlayableBehaviourRegistry::Create(c.behaviour, fields.get(), src);
          // Copied out first, since c is moved into the track and the factory must not refer to
          // it.
          std::string type = c.behaviour;
          c.factory = [type, fields] {
            return PlayableBehaviourRegistry::Create(type, fields.get(), {});
          };
        }
        track.clips.push_back(std::move(c));
      }
      // Stable, so clips with the same start keep their order in the document.
      std::stable_sort(
          track.clips.begin(), track.clips.end(),
          [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    }
    tl->tracks.push_back(std::move(track));
  }
  return tl;
}

}  // namespace engine
