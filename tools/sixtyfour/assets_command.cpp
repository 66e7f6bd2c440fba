/*
 * Registers the subcommand that generates the data files, reports each file written and turns the
 * outcome into an exit status.
 */
#include "tools/sixtyfour/assets_command.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "assets/generate.h"

namespace sixtyfour {

void AddAssetsCommand(CLI::App& app, int& exit_code) {
  // Shared with the callback, which runs during parsing, after this function has returned.
  // `exit_code` is held by reference and must live until then.
  auto options = std::make_shared<assets::GenerateOptions>();
  options->out = SIXTYFOUR_DATA_ROOT;
  CLI::App* command = app.add_subcommand("assets", "Write the picture, font and language files (GRAPHICS\\, ADVERTS\\, LANGUAGE\\)");
  command->add_option("--out", options->out, "The data root to write them under")->capture_default_str();
  command->add_option("--font", options->console_font, "The 8 x 8 console font the text font is made from")
      ->capture_default_str();
  command->callback([options, &exit_code] {
    try {
      assets::GenerateDataFiles(*options, [&](const std::filesystem::path& file) {
        std::cout << "wrote " << file.lexically_relative(options->out).generic_string() << '\n';
      });
      exit_code = 0;
    } catch (const std::exception& error) {
      std::cerr << "sixtyfour assets: " << error.what() << '\n';
      exit_code = 1;
    }
  });
}

}  // namespace sixtyfour
