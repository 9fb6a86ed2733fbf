// The JSON files the program's tests read and write beside the program.
#pragma once

#include <json/reader.h>
#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace e2e {

// The JSON value of a file; null when the file is missing or is not JSON.
inline Json::Value ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  if (!in || !Json::parseFromStream(builder, in, &value, &errors)) return Json::Value();
  return value;
}

inline void WriteJsonFile(const std::filesystem::path& path, const Json::Value& value) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << Json::StyledWriter().write(value);
}

}  // namespace e2e
