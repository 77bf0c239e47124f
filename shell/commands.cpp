#include "shell/commands.hpp"

#include "shell/file_commands.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace vk::shell {

namespace {

using nlohmann::json;

struct BadRequest {
  std::string message;
};

const json* field(const json& args, const char* key) {
  auto it = args.find(key);
  return it == args.end() || it->is_null() ? nullptr : &*it;
}

std::string textArg(const json& args, const char* key, bool required) {
  const json* v = field(args, key);
  if (!v) {
    if (required) throw BadRequest{std::string("missing argument ") + key};
    return {};
  }
  if (!v->is_string()) throw BadRequest{std::string("argument ") + key + " must be text"};
  return v->get<std::string>();
}

bool flagArg(const json& args, const char* key) {
  const json* v = field(args, key);
  return v && v->is_boolean() && v->get<bool>();
}

std::vector<FileFilter> filtersArg(const json& args) {
  std::vector<FileFilter> out;
  const json* v = field(args, "filters");
  if (!v) return out;
  if (!v->is_array()) throw BadRequest{"argument filters must be a list"};
  for (const json& f : *v) {
    if (!f.is_object()) throw BadRequest{"each filter must be {name, extensions}"};
    FileFilter filter{textArg(f, "name", false), {}};
    if (const json* ex = field(f, "extensions")) {
      if (!ex->is_array()) throw BadRequest{"filter extensions must be a list"};
      for (const json& e : *ex) {
        if (!e.is_string()) throw BadRequest{"filter extensions must be text"};
        filter.extensions.push_back(e.get<std::string>());
      }
    }
    out.push_back(std::move(filter));
  }
  return out;
}

std::string filePath(const json& args) {
  std::string path = textArg(args, "path", true);
  // A relative path would land wherever the program happened to start.
  if (path.empty() || path.front() != '/') throw BadRequest{path + ": not an absolute path"};
  if (path.find('\0') != std::string::npos) throw BadRequest{"the path holds a NUL character"};
  return path;
}

}  // namespace

void Commands::submit(std::string requestJson, Reply reply) {
  queue_.push_back({std::move(requestJson), std::move(reply)});
  pump();
}

void Commands::pump() {
  if (pumping_) return;
  pumping_ = true;
  while (!busy_ && !queue_.empty()) {
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    run(std::move(p));
  }
  pumping_ = false;
}

void Commands::run(Pending p) {
  // Every path through here calls finish exactly once, which frees the queue for the next one.
  auto reply = std::make_shared<Reply>(std::move(p.reply));
  auto finish = [this, reply](Answer a) {
    (*reply)(std::move(a));
    busy_ = false;
    pump();
  };
  try {
    json req = json::parse(p.request);
    if (!req.is_object()) throw BadRequest{"the request is not an object"};
    std::string cmd = textArg(req, "cmd", true);
    const json* a = field(req, "args");
    json args = a ? *a : json::object();
    if (!args.is_object()) throw BadRequest{"the arguments are not an object"};

    if (cmd == "write_text_file") {
      std::string path = filePath(args);
      std::string contents = textArg(args, "contents", true);
      auto err = writeTextFile(path, contents);
      finish(err ? Answer::failure(err->message) : Answer::result(std::nullopt));
    } else if (cmd == "read_text_file") {
      auto r = readTextFile(filePath(args));
      if (auto* text = std::get_if<std::string>(&r)) finish(Answer::result(std::move(*text)));
      else finish(Answer::failure(std::get<FileError>(r).message));
    } else if (cmd == "save_dialog") {
      SaveDialogOptions o{textArg(args, "title", false), textArg(args, "defaultPath", false), filtersArg(args)};
      dialogs_.saveFile(o, [finish](std::optional<std::string> path) { finish(Answer::result(std::move(path))); });
    } else if (cmd == "open_dialog") {
      if (flagArg(args, "multiple")) throw BadRequest{"only one file can be chosen"};
      if (flagArg(args, "directory")) throw BadRequest{"only a file can be chosen"};
      OpenDialogOptions o{textArg(args, "title", false), filtersArg(args)};
      dialogs_.openFile(o, [finish](std::optional<std::string> path) { finish(Answer::result(std::move(path))); });
    } else if (cmd == "opened_file") {
      finish(Answer::result(std::exchange(opened_, std::nullopt)));
    } else {
      throw BadRequest{"unknown request " + cmd};
    }
  } catch (const BadRequest& e) {
    finish(Answer::failure(e.message));
  } catch (const json::exception&) {
    finish(Answer::failure("the request is not valid JSON"));
  }
}

}  // namespace vk::shell
