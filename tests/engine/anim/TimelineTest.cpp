/*
 * Plays timelines on a PlayableDirector and checks when their clips take hold and let go. Probe
 * behaviours write each callback with the director's time into a shared list, which shows the
 * order of graph start, play, pause and graph stop. Activation and animation tracks are checked
 * through the objects they switch or move, built in code or loaded from a scene. Each test starts
 * from an empty list and a fresh director; Play evaluates the timeline at once, and Step then
 * moves the playhead in steps of 0.125 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// One list for the probes of a timeline, so that the order between clips can be compared as well
// as that within one.
std::vector<std::string> gCalls;

// Says each callback with its label and the director's time.
class Probe : public PlayableBehaviour {
 public:
  std::string label = "probe";
  // Left out of Fields, so timeline JSON cannot set it; Stopper does it in code.
  bool stopOnPlay = false;
  template <class A>
  void Fields(A& a) {
    a("label", label);
  }
  // The time is cut, not rounded, to two decimals: 0.625 reads 0.62.
  void Note(Playable& p, const std::string& what) {
    gCalls.push_back(label + " " + what + " " + std::to_string(p.director()->time).substr(0, 4));
  }
  void OnGraphStart(Playable& p) override { Note(p, "graph start"); }
  void OnGraphStop(Playable& p) override { Note(p, "graph stop"); }
  void OnBehaviourPlay(Playable& p, const FrameData&) override {
    Note(p, "play");
    // Comes after the note, because Stop rewinds the time and makes further callbacks of its own.
    if (stopOnPlay) p.director()->Stop();
  }
  void OnBehaviourPause(Playable& p, const FrameData&) override { Note(p, "pause"); }
  void ProcessFrame(Playable&, const FrameData&, GameObject*) override { ++frames; }
  int frames = 0;
};
// Registered at start-up, so that a clip's "behaviour" entry can name the class.
[[maybe_unused]] const bool registered_Probe = ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(Probe);

class Stopper : public Probe {
 public:
  // Only the flag differs. The label stays "probe", so its lines in the list look just like those
  // of a plain Probe.
  Stopper() { stopOnPlay = true; }
};
[[maybe_unused]] const bool registered_Stopper = ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(Stopper);

class TimelineTest : public anim_test::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    gCalls.clear();
    rig = GameObject::Create("Rig");
    director = rig->AddComponent<PlayableDirector>();
  }
  GameObject* rig = nullptr;
  PlayableDirector* director = nullptr;
};

constexpr double kTimelineDt = 0.125;

TEST_F(TimelineTest, CustomClipsHearGraphStartPlayPauseAndGraphStopInOrder) {
  Write("Timelines/Cut.json", R"({"duration": 2, "tracks": [{"type": "Playable", "name": "Events",
      "clips": [{"start": 0, "duration": 2, "behaviour": "Probe", "fields": {"label": "whole"}},
                {"start": 0.5, "duration": 0.5, "behaviour": "Probe",
                 "fields": {"label": "mid"}}]}]})");
  auto cut = TimelineAsset::Load("Timelines/Cut");
  ASSERT_NE(cut, nullptr);
  EXPECT_DOUBLE_EQ(cut->duration(), 2.0);
  int stoppedCalls = 0;
  int playedCalls = 0;
  director->stopped += [&](PlayableDirector&) { ++stoppedCalls; };
  director->played += [&](PlayableDirector&) { ++playedCalls; };
  // Play calls graph start on both clips and enters the one lying under time 0, all before the
  // first step.
  director->Play(cut);
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"whole graph start 0.00", "mid graph start 0.00",
                                              "whole play 0.00"}));
  gCalls.clear();
  // "mid" covers 0.5 to 1.0. At the end "whole" pauses at 2.00, and only then is the time rewound,
  // so the graph stops read 0.00.
  Step(16, kTimelineDt);  // to 2.0, the end
  EXPECT_EQ(gCalls, (std::vector<std::string>{"mid play 0.50", "mid pause 1.00", "whole pause 2.00",
                                              "whole graph stop 0.00", "mid graph stop 0.00"}));
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(director->time, 0.0) << "a stop rewinds";
  EXPECT_EQ(stoppedCalls, 1);
  EXPECT_EQ(playedCalls, 1);

  // Pause and resume are heard by the clips under the playhead only.
  director->Play();
  // 0.625 lies inside both clips, so both hear the pause and the resume.
  Step(5, kTimelineDt);
  gCalls.clear();
  director->Pause();
  Step(4, kTimelineDt);
  EXPECT_DOUBLE_EQ(director->time, 0.625) << "paused time stands";
  director->Resume();
  // Stopped by hand, the time is already 0 when the clips pause, unlike at the natural end above,
  // where the pause read 2.00.
  director->Stop();
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"whole pause 0.62", "mid pause 0.62", "whole play 0.62",
                                      "mid play 0.62", "whole pause 0.00", "mid pause 0.00",
                                      "whole graph stop 0.00", "mid graph stop 0.00"}));
}

TEST_F(TimelineTest, ActivationTracksShowTheirObjectInsideTheirClips) {
  // For the first three settings the object starts opposite to how it should end, so an untouched
  // object would fail. Revert is tried from both sides. LeaveAsIs ends inactive because the
  // timeline runs on for 0.5 s after the clip, where the track has switched the object off.
  struct Case {
    ActivationPostPlayback post;
    bool startsActive, endsActive;
  } cases[] = {
      {ActivationPostPlayback::LeaveAsIs, true, false},
      {ActivationPostPlayback::Active, false, true},
      {ActivationPostPlayback::Inactive, true, false},
      {ActivationPostPlayback::Revert, true, true},
      {ActivationPostPlayback::Revert, false, false},
  };
  for (const Case& k : cases) {
    GameObject* car = GameObject::Create("Car", rig->transform());
    car->SetActive(k.startsActive);
    auto tl = std::make_shared<TimelineAsset>();
    TimelineTrack& t = tl->AddTrack(TimelineTrackType::Activation, "Car", "Car");
    t.postPlaybackState = k.post;
    tl->AddClip(t, 0.5, 0.5);
    tl->SetDuration(1.5);
    // The track acts within Play itself, so the object is already off before a step is made.
    director->Play(tl);
    EXPECT_FALSE(car->ActiveSelf()) << "outside the clip";
    // The playhead is at 0.5, the clip's very start, which counts as inside.
    Step(4, kTimelineDt);
    EXPECT_TRUE(car->ActiveSelf()) << "inside the clip";
    // At 1.0, the clip's end, which counts as outside.
    Step(4, kTimelineDt);
    EXPECT_FALSE(car->ActiveSelf()) << "past it";
    Step(4, kTimelineDt);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(car->ActiveSelf(), k.endsActive) << EnumName(k.post);
    // Taken off the rig and renamed, so that the next round's binding "Car" can find only its own
    // new object.
    car->transform()->SetParent(nullptr);
    car->SetName("Gone");
    Destroy(car);
    Step();
  }
}

TEST_F(TimelineTest, AnimationTracksBindingsAndSceneData) {
  Write("Animations/Pan.json", R"({"curves": [{"property": "m_LocalPosition.x",
      "keys": [[0, 0], [2, 20]]}]})");
  // "Cam" carries its binding as a path in the timeline itself; "Fx" has none and gets its target
  // from the director's list in the scene.
  Write("Timelines/Pan.json", R"({"tracks": [
      {"type": "Animation", "name": "Cam", "binding": "Cameras/Main",
       "clips": [{"start": 1, "clip": "Animations/Pan", "speed": 2}]},
      {"type": "Activation", "name": "Fx", "clips": [{"start": 0, "duration": 1}]}]})");
  // A track type that is not known makes the whole timeline load as null.
  Write("Timelines/Bad.json", R"({"tracks": [{"type": "Sound", "clips": []}]})");
  Write("Scenes/Cut.json", R"({"objects": [
      {"name": "Cameras", "children": [{"name": "Main"}, {"name": "Other"}]},
      {"name": "Fx"},
      {"name": "Director", "components": [{"type": "PlayableDirector", "fields": {
          "playableAsset": "Timelines/Pan", "playOnAwake": true, "extrapolationMode": "Hold",
          "bindings": [{"track": "Fx", "target": "Fx"}]}}]}]})");
  ASSERT_NE(SceneManager::LoadScene("Cut"), nullptr);
  auto* d = GameObject::Find("Director")->GetComponent<PlayableDirector>();
  GameObject* main = GameObject::Find("Cameras/Main");
  GameObject* fx = GameObject::Find("Fx");
  ASSERT_TRUE(d && main && fx);
  EXPECT_EQ(d->state(), PlayState::Playing) << "plays on awake";
  // The 2 s clip at double speed takes 1 s, and it starts at 1.
  EXPECT_DOUBLE_EQ(d->duration(), 2.0) << "the clip lasts its own length by default";
  Step(4, kTimelineDt);  // 0.5: before the pan
  EXPECT_EQ(main->transform()->LocalPosition().x, 0.0f);
  EXPECT_TRUE(fx->ActiveSelf());
  Step(6, kTimelineDt);  // 1.25: 0.25 into the clip at double speed, clip time 0.5
  EXPECT_FLOAT_EQ(main->transform()->LocalPosition().x, 5.0f);
  // The Fx clip covers 0 to 1, and the playhead is at 1.25.
  EXPECT_FALSE(fx->ActiveSelf());
  // Binding a track anew during play moves the next object.
  GameObject* other = GameObject::Find("Cameras/Other");
  d->SetGenericBinding("Cam", other);
  // 1.25 + 1.25 = 2.5 s, past the end at 2. Hold keeps the last frame, where the clip is at its
  // final key of 20.
  Step(10, kTimelineDt);
  EXPECT_EQ(d->state(), PlayState::Playing) << "held at the end";
  EXPECT_FLOAT_EQ(other->transform()->LocalPosition().x, 20.0f);

  EXPECT_EQ(TimelineAsset::Load("Timelines/Bad"), nullptr);
  EXPECT_TRUE(log->Contains("Timelines/Bad"));
  director->Play(nullptr);  // nothing to play: nothing happens
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(TimelineTest, LoopingUnscaledTimeAndStoppingFromInsideACallback) {
  auto tl = std::make_shared<TimelineAsset>();
  TimelineTrack& t = tl->AddTrack(TimelineTrackType::Playable, "Events");
  tl->AddBehaviourClip<Probe>(t, 0.25, 0.25);
  tl->SetDuration(1);
  director->extrapolationMode = DirectorWrapMode::Loop;
  director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
  // Stops scaled time, so the director can move only by the unscaled time chosen above.
  world->timeScale = 0;
  director->Play(tl);
  Step(20, kTimelineDt);  // 2.5 s of real time: the clip is entered three times
  int plays =
      static_cast<int>(std::count_if(gCalls.begin(), gCalls.end(), [](const std::string& s) {
        // The spaces on both sides match the callback word alone, between label and time.
        return s.find(" play ") != std::string::npos;
      }));
  // Entered at 0.25, 1.25 and 2.25.
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(director->state(), PlayState::Playing);
  // 2.5 s less two full passes of 1 s.
  EXPECT_DOUBLE_EQ(director->time, 0.5);

  // A frame longer than a clip still lets it hear play and pause.
  director->Stop();
  // Emptied after the Stop, so that index 0 is the graph start of the new run.
  gCalls.clear();
  director->extrapolationMode = DirectorWrapMode::None;
  director->Play();
  // A single frame from 0 to 0.75 jumps right over the clip at 0.25 to 0.5. Both calls come in
  // that frame and read its end time, not the clip's edges.
  Step(1, 0.75);
  EXPECT_EQ(gCalls[1], "probe play 0.75");
  EXPECT_EQ(gCalls[2], "probe pause 0.75");

  // A behaviour that stops its director from inside a callback ends the graph cleanly.
  director->Stop();
  gCalls.clear();
  auto stopper = std::make_shared<TimelineAsset>();
  TimelineTrack& st = stopper->AddTrack(TimelineTrackType::Playable, "Events");
  // Both clips start at 0.5, so the stop arrives in the very frame in which the second is due to
  // be entered.
  stopper->AddBehaviourClip<Stopper>(st, 0.5, 1);
  stopper->AddBehaviourClip<Probe>(st, 0.5, 1);
  director->Play(stopper);
  Step(8, kTimelineDt);
  EXPECT_EQ(director->state(), PlayState::Stopped);
  // One from each behaviour, as both write the label "probe": the stop from inside still lets each
  // hear it, and only once.
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "probe graph stop 0.00"), 2);
}

}  // namespace
