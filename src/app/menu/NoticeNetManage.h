#pragma once
// The server's announcements, each a text with a time window, and the rotation that hands the
// menu's ticker line the next live one. The announcement service is dormant: its request
// answers nothing, so the list stays absent and the ticker gets no text.

#include <optional>
#include <string>
#include <vector>

#include "src/profile/DateTime.h"

class NoticeNetManage {
 public:
  struct NoticePack {
    std::string msg;
    DateTime startPackTime;
    DateTime endPackTime;
  };

  static NoticeNetManage& Instance();

  // Asks for the announcements from tutorial step 5 on, at most once per 30 s of game time,
  // while no server reply has been read.
  void RequestNoticeInfo();
  // Reads a reply; false for an empty, non-JSON or wrongly shaped one (nothing fails).
  bool Analysis(const std::string& data, bool server);
  // The next live announcement, or nothing.
  std::optional<std::string> GetCurInfo();
  bool CheckNotice(const NoticePack& pack) const;

  float packTime = 0;
  bool noticeInfoFromServer = false;
  bool getInfoFromServer = false;
  std::optional<std::vector<NoticePack>> packs;
  int CurNotice = 0;
};
