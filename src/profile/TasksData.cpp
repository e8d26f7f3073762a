/*
 * Fills three tables held by the current World: repeatable task sets, storyline task sets and the
 * templates for each TaskType. Their resources are JSON whose records are strings holding JSON
 * again, so each level is unpacked by another Parse. The single-record parsers throw TableError;
 * the table readers catch it, log it, return false and keep the entries finished before the bad
 * one. The accessors load nothing, so LoadFiles has to run before the tables are of use.
 */
#include "src/profile/TasksData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

using table_json::Json;
using table_json::TableError;

namespace {

struct TaskTables {
  // Absent until templates are first read; after a failed read it is present but may be
  // incomplete.
  std::optional<OrderedMap<TaskType, TaskTemplate>> templates;
  std::vector<TasksData::TaskSet> repeatable;
  std::vector<TasksData::TaskSet> storyline;
};

TaskTables& TaskData() {
  return engine::World::Current().Service<TaskTables>();
}

const Json& ObjectOrThrow(const Json& j, std::string_view what) {
  if (!j.is_object()) throw TableError(std::string(what) + ": expected an object");
  return j;
}

bool LoadSets(std::string_view name, std::vector<TasksData::TaskSet>& into) {
  std::string path = std::string(TasksData::kFolder) + std::string(name);
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    // A missing resource empties the sets, whereas LoadTaskTemplates leaves its old table in
    // place.
    into.clear();
    engine::Log::Error("The file is not exist. (" + path + ")");
    return false;
  }
  return TasksData::ReadTaskSets(*text, into, path);
}

}  // namespace

// Missing members keep the value of a fresh Task; a wrong kind or an unknown name throws. The
// member names, "RewardAmout" included, must match the data letter for letter.
Task Task::Parse(std::string_view json) {
  Json j = table_json::Parse(json, "task");
  ObjectOrThrow(j, "task");
  Task t;
  table_json::ReadEnum(j, "type", t.type);
  table_json::ReadInt(j, "goal", t.aim);
  table_json::ReadEnum(j, "RewardType", t.rewardType);
  table_json::ReadInt(j, "RewardAmout", t.rewardAmount);
  return t;
}

TaskTemplate TaskTemplate::Parse(std::string_view json) {
  Json j = table_json::Parse(json, "task template");
  ObjectOrThrow(j, "task template");
  TaskTemplate t;
  table_json::ReadKey(j, "description", t.description);
  table_json::ReadKey(j, "descriptionSingle", t.descriptionSingle);
  table_json::ReadKey(j, "ultraShortDescription", t.ultraShortDescription);
  table_json::ReadKey(j, "ultraShortDescriptionSingle", t.ultraShortDescriptionSingle);
  table_json::ReadEnum(j, "taskTarget", t.taskTarget);
  table_json::ReadBool(j, "singleRun", t.singleRun);
  table_json::ReadBool(j, "completeIfLess", t.completeIfLess);
  table_json::ReadBool(j, "completeIfEqual", t.completeIfEqual);
  return t;
}

// Fills this object in place, matching its fields by name, and lets the TableError of a bad text
// through; the caller has to catch it.
void AchievementInfo::Parse(std::string_view json) {
  table_json::ReadRecord(json, *this, "achievement info");
}

std::optional<OrderedMap<TaskType, TaskTemplate>>& TasksData::taskTemplates() {
  return TaskData().templates;
}
std::vector<TasksData::TaskSet>& TasksData::repeatableTasks() {
  return TaskData().repeatable;
}
std::vector<TasksData::TaskSet>& TasksData::singleuseTasks() {
  return TaskData().storyline;
}

// Each loader logs its own failure, so one bad table does not keep the next from loading.
void TasksData::LoadFiles() {
  LoadRepeatableTasks();
  LoadStorylineTasks();
  LoadTaskTemplates();
}

bool TasksData::LoadRepeatableTasks() {
  return LoadSets("repeatableTasks", repeatableTasks());
}

bool TasksData::LoadStorylineTasks() {
  return LoadSets("storylineTasks", singleuseTasks());
}

bool TasksData::ReadTaskSets(std::string_view text, std::vector<TaskSet>& into,
                             std::string_view source) {
  // Cleared first, so a reload does not append to the old sets and a failure cannot leave them
  // behind.
  into.clear();
  try {
    Json outer = table_json::Parse(text, source);
    if (!outer.is_array()) throw TableError(std::string(source) + ": expected a list of sets");
    for (size_t s = 0; s < outer.size(); ++s) {
      // The label grows with the depth, so an error in the last task of the second set is logged
      // with "set 1 task 2".
      std::string what = std::string(source) + " set " + std::to_string(s);
      Json inner = table_json::Parse(table_json::AsString(outer[s], what), what);
      if (!inner.is_array()) throw TableError(what + ": expected a list of tasks");
      if (inner.size() < 3)
        throw TableError(what + ": holds " + std::to_string(inner.size()) + " tasks, not 3");
      TaskSet set;
      // Only the first three count; further ones are ignored.
      for (size_t i = 0; i < 3; ++i) {
        std::string task = what + " task " + std::to_string(i);
        const std::string& record = table_json::AsString(inner[i], task);
        set[i] = table_json::InRecord(task, [&] { return Task::Parse(record); });
      }
      // Reached only when all three tasks were read, so no half-filled set enters the table.
      into.push_back(set);
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

bool TasksData::LoadTaskTemplates() {
  std::string path = std::string(kFolder) + "taskTemplates";
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("The file is not exist. (" + path + ")");
    return false;
  }
  return ReadTemplates(*text, path);
}

bool TasksData::ReadTemplates(std::string_view text, std::string_view source) {
  auto& table = taskTemplates();
  // Replaces an earlier table with an empty one before reading, so old templates do not mix with
  // new ones.
  table.emplace();
  try {
    Json doc = table_json::Parse(text, source);
    if (!doc.is_object()) throw TableError(std::string(source) + ": expected an object");
    for (const auto& [name, value] : doc.items()) {
      std::string what = std::string(source) + " " + name;
      TaskType type = table_json::EnumByName<TaskType>(name, what);
      if (table->Contains(type)) throw TableError(what + ": given twice");
      const std::string& record = table_json::AsString(value, what);
      table->Set(type, table_json::InRecord(what, [&] { return TaskTemplate::Parse(record); }));
    }
    // A table without its own distance template counts distance like coins.
    if (doc.contains("EarnCoin") && !doc.contains("Meters"))
      table->Set(TaskType::Meters,
                 TaskTemplate::Parse(table_json::AsString(doc["EarnCoin"], "EarnCoin")));
  } catch (const TableError& e) {
    // When the loop throws, the templates already set stay, and the step that fills Meters from
    // EarnCoin is not reached.
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}
