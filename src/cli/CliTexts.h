#pragma once

#include "cli/CliRequest.h"

#include "data/GatewayImportPlan.h"
#include "data/GatewayTables.h"

#include <exception>
#include <string>
#include <string_view>

namespace vellicor {

// withPrefixes: the registry is a Wine prefix's files, chosen with --prefix (Linux).
std::string commandLineHelp(bool withPrefixes);
// The help of one command: its usage, what it does and the options it takes.
std::string commandHelp(CliCommand command, bool withPrefixes);
std::string programVersion();

// As the game tabs name them.
std::string gameName(GameKind game);
// The game's word in JSON output and for --game.
std::string gameKey(GameKind game);

// --game takes a game's word or this one for every game; without it the command works on
// kDefaultGame.
inline constexpr std::string_view kAllGamesWord = "all";
inline constexpr GameKind kDefaultGame = gkWarCraft3;
// Every word --game takes, the games' first, between the separators: "war3|d2|sc|all".
std::string gameWords(std::string_view separator);

// A gateway as one line: name, time zone, address separated by tabs (texts from GBK to UTF-8).
std::string gatewayLine(const CurrentGateway& gateway);
// GBK text as UTF-8 for the terminal, control bytes written as \xNN (StarCraft's colour codes
// would otherwise act on the terminal); JSON keeps the text exact.
std::string terminalText(std::string_view gbk);

// The message of a failure: registry refusals with their reason, unreadable lists, files.
std::string failureText(const std::exception& error);

// A message as the command line writes it on stderr: after the program's name, on a line.
std::string errorLine(const std::string& message);

// The text ended by one full stop, whether or not it had one.
std::string endSentence(std::string text);

// The sentence after a refused change's failure when nothing of it was stored.
inline constexpr std::string_view kNothingWritten = "没有写入任何改动。";
// What a refused change left stored: nothing (kNothingWritten), or the games whose lists a
// write had stored and could not take back (RegistryError::leftWritten).
std::string writeConsequence(const std::exception& error);

// lead and the failure as one sentence, ended once, then the consequence, a sentence of its
// own ("列表未作改动。").
std::string failureMessage(const std::string& lead, const std::exception& error,
                           const std::string& consequence);

} // namespace vellicor
