// Profile file lookups in a settings file of 50 sections of 10 keys each.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/inifile.h"
#include "tests/support/testdrive.h"

namespace {

std::string Settings() {
  std::string text;
  for (int s = 0; s < 50; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 10; ++k)
      text += "Key" + std::to_string(k) + "=value of key " + std::to_string(k) + "\r\n";
    text += "\r\n";
  }
  return text;
}

void BM_IniReadString(benchmark::State& state) {
  TTestDrive d;
  d.Write("ZENDREL.INI", Settings());
  TIniFile ini("D:\\ZENDREL.INI");
  int i = 0;
  for (auto _ : state) {
    const std::string section = "section" + std::to_string(i % 50);
    const std::string key = "KEY" + std::to_string(i % 10);
    benchmark::DoNotOptimize(ini.ReadString(section, key, ""));
    ++i;
  }
}
BENCHMARK(BM_IniReadString);

void BM_IniReadMissingKey(benchmark::State& state) {
  TTestDrive d;
  d.Write("ZENDREL.INI", Settings());
  TIniFile ini("D:\\ZENDREL.INI");
  for (auto _ : state) benchmark::DoNotOptimize(ini.ReadString("Section49", "Nope", "def"));
}
BENCHMARK(BM_IniReadMissingKey);

void BM_IniWriteString(benchmark::State& state) {
  TTestDrive d;
  d.Write("ZENDREL.INI", Settings());
  TIniFile ini("D:\\ZENDREL.INI");
  int i = 0;
  for (auto _ : state) ini.WriteString("Section25", "Key5", std::to_string(i++));
}
BENCHMARK(BM_IniWriteString);

}  // namespace
