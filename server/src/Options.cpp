// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "Database.h"

#include <charconv>

namespace ranking {

namespace {

struct NumberOption {
    const char *name;
    int Options::*field;
    int lowest;
    int highest;
};

const NumberOption NumberOptions[] = {
    {"--port", &Options::port, 0, 65535},
    {"--submissions-per-minute", &Options::submissionsPerMinute, 0, 1000000},
    {"--request-timeout", &Options::requestTimeout, 1, 3600},
    {"--max-connections", &Options::maxConnections, 1, 100000},
    {"--max-connections-per-address", &Options::maxConnectionsPerAddress, 1, 100000},
    {"--rooms", &Options::rooms, 0, 100000},
    {"--rooms-per-address", &Options::roomsPerAddress, 1, 100000},
    {"--room-wait", &Options::roomWait, 1, 86400},
    {"--room-bytes-per-second", &Options::roomBytesPerSecond, 1, 1000000000},
};

} // namespace

Options ParseOptions(const std::vector<std::string> &arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool hasValue = false;
        const std::size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        const NumberOption *number = nullptr;
        for (const NumberOption &n : NumberOptions) {
            if (name == n.name)
                number = &n;
        }
        if (!number && name != "--address" && name != "--database" && name != "--secret") {
            options.error = "unknown option " + arguments[i];
            return options;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                options.error = name + " needs a value";
                return options;
            }
            value = arguments[++i];
        }
        if (number) {
            int parsed = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size() || parsed < number->lowest
                || parsed > number->highest) {
                options.error = name + " needs a number from " + std::to_string(number->lowest) + " to "
                    + std::to_string(number->highest);
                return options;
            }
            options.*(number->field) = parsed;
        } else if (name == "--address") {
            options.address = value;
        } else if (name == "--database") {
            options.database = value;
        } else {
            options.secret = value;
        }
        if (value.empty()) {
            options.error = name + " needs a value";
            return options;
        }
    }
    return options;
}

std::string UsageText(const std::string &program)
{
    return "Usage: " + program + " [--address ADDRESS] [--port PORT] [--database DATABASE] [--secret FILE]\n"
           "       [--submissions-per-minute N] [--request-timeout SECONDS] [--max-connections N]\n"
           "       [--max-connections-per-address N] [--rooms N] [--rooms-per-address N]\n"
           "       [--room-wait SECONDS] [--room-bytes-per-second N]\n"
           "\n"
           "The Internet ranking for the typing game: answers the game's submissions at\n"
           "/morubo/tokra/ranking.cgi and shows the rankings there as web pages.\n"
           "It also pairs two players of the net battle in rooms at /battle/ROOM and\n"
           "carries their battle.\n"
           "\n"
           "  --address ADDRESS   address to listen on (default " + std::string(DefaultAddress) + ";\n"
           "                      0.0.0.0 for every network)\n"
           "  --port PORT         port to listen on (default " + std::to_string(DefaultPort) + "; 0 picks a free one)\n"
           "  --database DATABASE a SQLite file (default " + DefaultDatabaseFile + " beside the server,\n"
           "                      created on first start) or a PostgreSQL connection string\n"
           "                      such as postgresql://user:password@host:5432/dbname\n"
           "                      or \"host=... dbname=... user=...\"\n"
           "  --secret FILE       the key of the password hashes, made on first start\n"
           "                      (default: the SQLite file's name + .secret beside it,\n"
           "                      or " + DefaultSecretFile + " beside the server for PostgreSQL);\n"
           "                      servers sharing a database need the same file\n"
           "  --submissions-per-minute N\n"
           "                      submissions taken from one address (default "
           + std::to_string(DefaultSubmissionsPerMinute) + "; 0: no limit)\n"
           "  --request-timeout SECONDS\n"
           "                      time a client may leave its connection silent while it\n"
           "                      sends a request or takes the reply, or between requests;\n"
           "                      then the connection is closed (default " + std::to_string(DefaultRequestTimeout) + ")\n"
           "  --max-connections N connections kept open at once; more are refused at once\n"
           "                      (default " + std::to_string(DefaultMaxConnections) + ")\n"
           "  --max-connections-per-address N\n"
           "                      connections one address may keep open; more are closed\n"
           "                      at once (default " + std::to_string(DefaultMaxConnectionsPerAddress) + ")\n"
           "  --rooms N           battle rooms waiting or playing at once, in all (default "
           + std::to_string(DefaultRooms) + ";\n"
           "                      0: no rooms)\n"
           "  --rooms-per-address N\n"
           "                      rooms one address may hold open (default " + std::to_string(DefaultRoomsPerAddress) + ")\n"
           "  --room-wait SECONDS time a host waits for its guest before it gets 408\n"
           "                      (default " + std::to_string(DefaultRoomWait) + ")\n"
           "  --room-bytes-per-second N\n"
           "                      bytes one room carries each second, both ways together\n"
           "                      (default " + std::to_string(DefaultRoomBytesPerSecond) + ")\n"
           "  --help              show this text\n";
}

std::string SecretFileFor(const std::string &database, const std::string &programDir)
{
    if (IsPostgresConnectionString(database))
        return programDir + "/" + DefaultSecretFile;
    return database + ".secret";
}

} // namespace ranking
