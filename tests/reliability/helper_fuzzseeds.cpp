// Writes the seed inputs of the fuzz targets: for each data file, the file of the sound data set and
// every damaged or hostile content the tests open, one input per file in <folder>/<name>/, where
// <name> is the data file's name without ".txt"; the same in <folder>/open/, each behind the byte
// that makes fuzz_open pick its file.
//   helper_fuzzseeds <folder>
#include "hostilecases.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: helper_fuzzseeds <folder>\n");
        return 2;
    }
    const QDir target(app.arguments().at(1));
    QTemporaryDir sound;
    if (!ClubFolder::writeSoundDataSet(sound.path()))
        return 3;
    // In the order in which fuzz_open picks them.
    const QStringList files{QStringLiteral("tset.txt"), QStringLiteral("members.txt"), QStringLiteral("resbook.txt"),
                            QStringLiteral("carts.txt"), QStringLiteral("rtimes.txt")};
    QList<HostileCases::Case> seeds;
    for (const QString& file : files)
        seeds.append({QStringLiteral("sound"), file, ClubFolder::readFile(sound.filePath(file))});
    seeds += HostileCases::all();
    for (const HostileCases::Case& seed : seeds) {
        const QString folder = seed.file.chopped(4);
        QString name = seed.name;
        for (QChar& c : name) {
            if (!c.isLetterOrNumber())
                c = u'-';
        }
        const QByteArray picked = char(files.indexOf(seed.file)) + seed.bytes;
        if (!target.mkpath(folder) || !ClubFolder::writeFile(target.filePath(folder + u'/' + name), seed.bytes) ||
            !target.mkpath(QStringLiteral("open")) ||
            !ClubFolder::writeFile(target.filePath(QStringLiteral("open/") + folder + u'-' + name), picked))
            return 4;
    }
    std::printf("%lld seeds\n", static_cast<long long>(seeds.size()));
    return 0;
}
