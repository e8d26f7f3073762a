/*
 * Turns an event server reply into a list of timed packs, finds the collection pack among them and
 * tells whether its time window is open. Analysis fills the list, GetCurCollection picks from it,
 * and Check on the picked pack answers the question. Check consults the shared instance's
 * campaignInfoFromServer flag first, which Analysis does not set, and it may reset the weekly
 * counters on the way.
 */
#include "src/profile/CollectionManage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/EventReply.h"

using namespace event_reply;

DateTime CollectionManage::lastLocalTime = DateTime::MinValue();

CollectionManage& CollectionManage::Instance() {
  return engine::World::Current().Service<CollectionManage>();
}

void CollectionManage::RequestCollectionInfo() {
  // The server's request operation sends nothing and never answers.
  RequestDue(packTime, campaignInfoFromServer);
}

bool CollectionManage::Analysis(const engine::Json& reply) {
  auto data = reply.find("data");
  if (!reply.is_object() || data == reply.end() || !data->is_array()) return false;
  if (!packs) packs.emplace();
  // Cleared only once the reply is known to hold a list, so a reply of another shape leaves the
  // earlier packs in place, while a list with a malformed first pack leaves none.
  packs->clear();
  try {
    for (const auto& item : *data) {
      if (!item.is_object()) throw ReplyError("a pack is not an object");
      Pack pack;
      if (auto it = item.find("title"); it != item.end()) {
        if (!it->is_string()) throw ReplyError("title: expected a text");
        pack.title = it->get<std::string>();
      }
      if (auto it = item.find("position"); it != item.end()) {
        if (!it->is_string()) throw ReplyError("position: expected a text");
        // The version comes from the member called "position".
        pack.version = it->get<std::string>();
      }
      pack.cgId = StringInt(item, "cgid", 0);
      if (auto it = item.find("start_time"); it != item.end())
        pack.startPackTime = MillisecondsDate(*it, "start_time");
      if (auto it = item.find("end_time"); it != item.end())
        pack.endPackTime = MillisecondsDate(*it, "end_time");
      if (auto it = item.find("goods"); it != item.end() && it->is_array()) {
        // An absent list leaves goods without a value, whereas a list whose goods were all dropped
        // gives an empty vector.
        pack.goods.emplace();
        for (const auto& g : *it) {
          if (!g.is_object()) throw ReplyError("a good is not an object");
          Good good;
          good.type = StringInt(g, "goods_type", 0);
          good.id = StringInt(g, "goods_id", 0);
          std::optional<long long> num;
          // The amount must arrive as text: "5" is accepted, the bare number 5 leaves num empty
          // and the good is dropped.
          if (auto n = g.find("goods_num"); n != g.end() && n->is_string())
            num = WholeNumber(n->get<std::string>());
          // Only a positive amount is paid; anything else drops the good.
          if (!num || *num <= 0 || *num > INT32_MAX) {
            engine::Log::Warning("CollectionManage: a good without a positive amount is dropped");
            continue;
          }
          good.number = static_cast<int>(*num);
          pack.goods->push_back(good);
        }
      }
      packs->push_back(std::move(pack));
    }
  } catch (const ReplyError& e) {
    engine::Log::Error(std::string("CollectionManage: ") + e.what());
  }
  // Also reached after a malformed pack, so true means that a list was found, not that every pack
  // was read.
  return true;
}

const CollectionManage::Pack* CollectionManage::GetCurCollection() const {
  if (!packs) return nullptr;
  // The match is case-sensitive. The returned pointer leads into packs and does not outlive the
  // next Analysis that refills them.
  for (const auto& p : *packs)
    if (p.title.find("collect") != std::string::npos) return &p;
  return nullptr;
}

bool CollectionManage::Pack::Check() const {
  if (!CollectionManage::Instance().campaignInfoFromServer) return false;
  // The reset comes before the window test, so asking about an ended pack clears the counters even
  // though the event is over, and does so on every such call.
  if (endPackTime <= Clock::UtcNow() || engine::Prefs::GetString("WeekLocalKey") != title)
    ResetWeeklyEvent(title);
  return WindowOpen(CollectionManage::lastLocalTime, startPackTime, endPackTime);
}
