#include "app/IniFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace inifile {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The section's name when the line opens one.
bool SectionOf(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  name = Trim(t.substr(1, t.size() - 2));
  return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (key.find('=') != std::string::npos || section.find(']') != std::string::npos) return false;
  std::vector<std::string> lines = ReadLines(path);
  bool inSection = false;
  int sectionEnd = -1;  // the line after the section's last key
  bool set = false;
  for (size_t i = 0; i < lines.size() && !set; ++i) {
    std::string name;
    if (SectionOf(lines[i], name)) {
      if (inSection) break;
      inSection = SameNoCase(name, section);
      if (inSection) sectionEnd = static_cast<int>(i) + 1;
      continue;
    }
    if (!inSection) continue;
    std::string k;
    std::string v;
    if (!KeyOf(lines[i], k, v)) continue;
    sectionEnd = static_cast<int>(i) + 1;
    if (!SameNoCase(k, key)) continue;
    lines[i] = key + "=" + value;
    set = true;
  }
  if (!set && sectionEnd >= 0) {
    lines.insert(lines.begin() + sectionEnd, key + "=" + value);
  } else if (!set) {
    lines.push_back("[" + section + "]");
    lines.push_back(key + "=" + value);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return WriteWhole(path, text);
}

std::string ReadString(const std::string& path, const std::string& section, const std::string& key) {
  bool inSection = false;
  for (const std::string& line : ReadLines(path)) {
    std::string name;
    if (SectionOf(line, name)) {
      inSection = SameNoCase(name, section);
      continue;
    }
    std::string k;
    std::string v;
    if (inSection && KeyOf(line, k, v) && SameNoCase(k, key)) return v;
  }
  return {};
}

}  // namespace inifile
