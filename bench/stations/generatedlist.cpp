/*
 * Builds a station list as text, one folder or station per line, with leading spaces giving the
 * depth. A generator with a fixed seed picks the words, hosts and formats, so repeated runs get
 * the same list for the same count. The stations are shared out over the top-level folders, and
 * one lambda appends each group to a single buffer.
 */
#include "bench/stations/generatedlist.h"

#include <random>

QByteArray generateList(int pStations)
{
    static const char *const genres[] = {"Pop",     "Rock",    "Jazz",    "Classical", "Electronic",
                                         "Ambient", "Hip-Hop", "Country", "Blues",     "Reggae",
                                         "Metal",   "Folk",    "Soul",    "Latin",     "World",
                                         "News",    "Talk",    "Oldies",  "Chillout",  "Children"};
    static const char *const places[] = {"Berlin",   "Zürich", "København", "Kraków",  "São Paulo",
                                         "Montréal", "Москва", "東京",      "Dublin",  "Lyon",
                                         "Wien",     "Oslo",   "Austin",    "Sevilla", "Gent",
                                         "Turku",    "Porto",  "Genève",    "Brno",    "Ljubljana"};
    static const char *const words[] = {
        "Radio",  "FM",     "Classic", "Hits", "Live",     "Lounge",  "Nights", "Café",
        "Sunset", "Deep",   "Groove",  "Wave", "Express",  "Musique", "Sound",  "Nord",
        "Süd",    "Studio", "Edition", "Mix",  "Selected", "Océan",   "Beats",  "Central"};
    static const char *const hosts[] = {"stream", "icecast", "live", "edge", "audio", "cast"};
    static const char *const formats[] = {"mp3-128", "mp3-192", "aac-96", "aac-64", "ogg-128"};

    std::mt19937 rng(20240601u);
    // Gives 0 to pCount - 1. The counts passed below are the table lengths written out, so a table
    // that grows or shrinks needs its number changed too.
    auto pick = [&rng](int pCount) {
        return static_cast<int>(rng() % unsigned(pCount));
    };

    QByteArray out;
    out.reserve(pStations * 150);
    int serial = 0;
    auto writeStations = [&](int pDepth, int pCount) {
        const QByteArray indent(pDepth, ' ');
        for (int i = 0; i < pCount; ++i, ++serial) {
            QByteArray title = words[pick(24)];
            title += ' ';
            title += places[pick(20)];
            title += ' ';
            title += words[pick(24)];
            // About one title in three gets a frequency: pick(205) is 0 to 204, which gives 87.5
            // to 107.9.
            if (pick(3) == 0)
                title += ' ' + QByteArray::number(87.5 + pick(205) / 10.0, 'f', 1);
            // The serial runs on across folders, so slugs never repeat, while domains do: station
            // 997 is "strp" and shares its domain with station 0.
            const QByteArray slug = "st" + QByteArray::number(serial, 36);
            const QByteArray domain =
                QByteArray("radio") + QByteArray::number(serial % 997) + ".example.net";
            out += indent + title + '\t';
            if (pick(2) == 0)
                out += "https://www." + domain + "/listen/" + slug + ".pls";
            // Written even when the .pls link is left out, so the stream URLs still start in the
            // third field.
            out += '\t';
            const int urls = 1 + pick(2);
            for (int u = 0; u < urls; ++u) {
                out += "https://" + QByteArray(hosts[pick(6)]) + QByteArray::number(u + 1) + '.' +
                       domain + '/' + slug + '-' + formats[pick(5)] + '\t';
            }
            out += '\n';
        }
    };

    const int folderCount = 20;
    for (int f = 0; f < folderCount; ++f) {
        // The first folders take the remainder, one each: 47 stations make seven folders of 3 and
        // thirteen of 2.
        const int share = pStations / folderCount + (f < pStations % folderCount ? 1 : 0);
        out += QByteArray(genres[f]) + '\n';
        if (f % 4 != 1) {
            writeStations(1, share);
            continue;
        }
        const int direct = share * 40 / 100;
        const int sub1 = share * 32 / 100;
        const int sub2 = share * 16 / 100;
        // Takes what the integer divisions drop, so the parts add up to share: 2500 splits into
        // 1000, 800, 400 and 300, but 3 into 1, 0, 0 and 2.
        const int nested = share - direct - sub1 - sub2;
        writeStations(1, direct);
        out += QByteArray(" ") + genres[f] + " Regional\n";
        writeStations(2, sub1);
        out += QByteArray(" ") + genres[f] + " Archive\n";
        writeStations(2, sub2);
        out += QByteArray("  ") + genres[f] + " Archive Rare\n";
        writeStations(3, nested);
    }
    return out;
}
