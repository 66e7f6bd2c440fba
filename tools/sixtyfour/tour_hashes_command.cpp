/*
 * Registers the `tour-hashes` subcommand, which plays the tour's session on a single adapter and
 * prints the result on standard output. The root check, the engine's start and the failure message
 * are all given standard error instead, which keeps them apart from the hashes.
 */
#include "tools/sixtyfour/tour_hashes_command.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

#include "hosts/demo/tour_hashes.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/engine_choice.h"

namespace sixtyfour {

namespace {

struct TourHashesArguments {
  std::filesystem::path root = SIXTYFOUR_DATA_ROOT;
  std::string adapter = "ega";
  std::string engine = "none";
};

}  // namespace

void AddTourHashesCommand(CLI::App& app, int& exit_code) {
  // The option bindings and the callback outlive this function, so the fields they use live on the
  // heap.
  auto arguments = std::make_shared<TourHashesArguments>();
  CLI::App* command = app.add_subcommand(
      "tour-hashes", "Play the tour's scripted session and print a hash of each of its pictures with its virtual time");
  command->add_option("--adapter", arguments->adapter, "The adapter")
      ->check(CLI::IsMember({"ega", "cga"}))
      ->capture_default_str();
  command->add_option("--engine", arguments->engine, "The UCI chess engine, or none for chess between two players")
      ->capture_default_str();
  command->add_option("--root", arguments->root, "The folder of the data files")->capture_default_str();
  command->callback([arguments, &exit_code] {
    if (!DataRootUsable(arguments->root, DataRootNeed::kEveryFile, "tour-hashes", std::cerr)) {
      exit_code = kExitUsage;
      return;
    }
    try {
      // Stays null for `none`, and the session then gets a null engine: chess between two players.
      // Declared outside the call because the session only borrows the pointer.
      std::unique_ptr<demo::UciEngine> engine;
      if (arguments->engine != "none") engine = StartChessEngine(arguments->engine, std::cerr);
      // The session has returned before its result is printed, so one that throws prints no hashes
      // here.
      std::cout << demo::TourHashes(demo::TourSessionOptions{
          .root = arguments->root,
          .adapter = arguments->adapter == "cga" ? Adapter::kCga : Adapter::kEga,
          .engine = engine.get()});
      exit_code = 0;
    } catch (const std::exception& e) {
      std::cerr << fmt::format("tour-hashes: {}\n", e.what());
      exit_code = kExitFailure;
    }
  });
}

}  // namespace sixtyfour
