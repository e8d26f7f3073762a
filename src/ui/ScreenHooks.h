#pragma once
// What the screens ask of the parts above them: of the server, the settings popup's public
// name (shown, renamed, followed) and country flag; of the menu's services, the announcements. The composition step (WireHooks) fills them; an empty
// hook, or one without a server record, gives the answer noted. One instance per world, so
// tests start with every entry empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture;
}

struct ScreenHooks {
  static ScreenHooks& Instance();

  // The public name when its record holds one; nothing.
  std::function<std::optional<std::string>()> playerName;
  // The player's records exist and the name can be uploaded; false.
  std::function<bool()> canRenamePlayer;
  // A strict upload of the new name when the record holds a name; nothing.
  std::function<void(const std::string& name)> renamePlayer;
  // The country code when its record holds one; nothing.
  std::function<std::optional<std::string>()> countryCode;
  // The owner's handler runs on each change of the name / of the picture address, until the
  // owner is taken off; nothing.
  std::function<void(const void* owner, std::function<void()> handler)> onPlayerNameChange;
  std::function<void(const void* owner, std::function<void()> handler)> onPictureUrlChange;
  std::function<void(const void* owner)> offPlayerNameChange;
  std::function<void(const void* owner)> offPictureUrlChange;
  // The player's picture once the picture cache holds it; none.
  std::function<std::shared_ptr<engine::Texture>()> playerPicture;

  // The announcements: asked for as the menu shows (NoticeNetManage.RequestNoticeInfo; nothing);
  // the next live one for the ticker line (NoticeNetManage.GetCurInfo; nothing).
  std::function<void()> requestNotices;
  std::function<std::optional<std::string>()> nextNotice;
};
