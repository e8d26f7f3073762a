/*
 * Reads announcement replies into a list and hands out the texts whose time window is open, one
 * per call. RequestNoticeInfo sends the reply to Analysis, which sets noticeInfoFromServer once a
 * server reply has been read in full; CheckNotice lets nothing through before that.
 */
#include "src/app/menu/NoticeNetManage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/EventReply.h"
#include "src/app/AppHooks.h"

using namespace event_reply;

NoticeNetManage& NoticeNetManage::Instance() {
  return engine::World::Current().Service<NoticeNetManage>();
}

void NoticeNetManage::RequestNoticeInfo() {
  if (!RequestDue(packTime, noticeInfoFromServer)) return;
  // The callback looks the manager up again instead of capturing this, so a late reply goes to the
  // world current at that time.
  if (const auto& request = AppHooks::Instance().requestNoticeData)
    request([](const std::string& reply) { NoticeNetManage::Instance().Analysis(reply, true); });
}

bool NoticeNetManage::Analysis(const std::string& data, bool server) {
  if (data.empty()) return false;
  std::optional<engine::Json> parsed = engine::ParseJson(data, "announcements");
  if (!parsed || !parsed->is_object()) return false;
  const engine::Json& reply = *parsed;
  getInfoFromServer = true;
  try {
    auto status = reply.find("status");
    if (status == reply.end() || !status->is_number_integer())
      throw ReplyError("status: expected a whole number");
    auto list = reply.find("data");
    if (status->get<long long>() == 0 || list == reply.end()) return false;
    if (!list->is_array()) return false;
    if (!packs) packs.emplace();
    // Emptied before the items are read: a bad third announcement leaves the first two in the
    // list, although false is returned.
    packs->clear();
    for (const auto& item : *list) {
      if (!item.is_object()) throw ReplyError("an announcement is not an object");
      NoticePack pack;
      if (auto it = item.find("msg"); it != item.end()) {
        if (!it->is_string()) throw ReplyError("msg: expected a text");
        pack.msg = it->get<std::string>();
      }
      if (auto it = item.find("start_time"); it != item.end())
        pack.startPackTime = MillisecondsDate(*it, "start_time");
      if (auto it = item.find("end_time"); it != item.end())
        pack.endPackTime = MillisecondsDate(*it, "end_time");
      packs->push_back(std::move(pack));
    }
  } catch (const ReplyError& e) {
    engine::Log::Error(std::string("NoticeNetManage: ") + e.what());
    return false;
  }
  if (server) noticeInfoFromServer = true;
  return true;
}

bool NoticeNetManage::CheckNotice(const NoticePack& pack) const {
  DateTime now = Clock::UtcNow();
  // Both ends are exclusive, so a notice is not live at the exact start or end moment.
  return noticeInfoFromServer && now > pack.startPackTime && now < pack.endPackTime;
}

std::optional<std::string> NoticeNetManage::GetCurInfo() {
  if (!packs || packs->empty()) return std::nullopt;
  int count = static_cast<int>(packs->size());
  // CurNotice counts texts handed out and is wrapped here: with three live notices the calls give
  // 0, 1, 2 and then 3 % 3 = 0.
  for (int i = CurNotice % count; i < count; ++i)
    if (CheckNotice((*packs)[i])) {
      ++CurNotice;
      return (*packs)[i].msg;
    }
  // Nothing was live from the start point to the end, so the search begins again at the front.
  // With only notice 0 live and CurNotice at 1, this second pass finds it.
  CurNotice = 0;
  for (int i = 0; i < count; ++i)
    if (CheckNotice((*packs)[i])) {
      ++CurNotice;
      return (*packs)[i].msg;
    }
  return std::nullopt;
}
