/*
 * Loads fonts from URLs or files and registers them with Qt's font database. Loads are
 * deduplicated by their family and source pair. startLoad records each pair in a process-wide
 * table and queues callbacks; only the first caller for a pair reads any data. finishLoad stores
 * the outcome and calls the queued callbacks, and later callers get the stored error straight
 * away. URL loads finish later, in the reply's finished signal, while file loads finish before
 * loadFontFromFile returns.
 */
#include "utils/user_fonts.h"

#include "utils/log.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <map>

namespace {

// One loader per family + source: whether it finished, its result, and who waits for it.
struct FontLoader {
    bool finished = false;
    QString error;
    std::vector<FontLoaded> waiting;
};

// Entries are never removed, so a pair whose load failed is not tried again during the process.
std::map<std::pair<QString, QString>, FontLoader> &loaders()
{
    static std::map<std::pair<QString, QString>, FontLoader> table;
    return table;
}

QNetworkAccessManager &network()
{
    // Created on first use and shared by every URL load.
    static QNetworkAccessManager *manager = new QNetworkAccessManager;
    return *manager;
}

// Registers the loader; false (and `done` queued or called) when the pair was seen before.
bool startLoad(const QString &family, const QString &source, FontLoaded done)
{
    // try_emplace inserts a fresh loader only when the pair is absent, which is what makes the
    // first caller the only one that loads.
    auto [it, inserted] = loaders().try_emplace({family, source});
    FontLoader &loader = it->second;
    if (!inserted) {
        if (done) {
            // When the load is already finished, the callback runs at once with the stored error;
            // otherwise it waits for finishLoad.
            if (loader.finished)
                done(loader.error);
            else
                loader.waiting.push_back(std::move(done));
        }
        return false;
    }
    if (done)
        loader.waiting.push_back(std::move(done));
    return true;
}

void finishLoad(const QString &family, const QString &source, const QString &error)
{
    FontLoader &loader = loaders()[{family, source}];
    loader.finished = true;
    loader.error = error;
    // The queue is taken out before the callbacks run. A callback that starts a load of the same
    // pair then gets its answer at once, because finished is already true, and it does not change
    // the vector being iterated.
    auto waiting = std::move(loader.waiting);
    loader.waiting.clear();
    for (auto &done : waiting)
        done(error);
}

} // namespace

// A non-map gives an empty list. Entries keep the map's iteration order.
std::vector<std::pair<QString, QString>> parseFonts(const Value &value)
{
    std::vector<std::pair<QString, QString>> fonts;
    if (!value.isMap())
        return fonts;
    for (const auto &entry : value.map())
        if (entry.key.isString() && entry.value.isString())
            fonts.emplace_back(entry.key.toQString(), entry.value.toQString());
    return fonts;
}

QString registerFontData(const QString &family, const QByteArray &bytes)
{
    // A negative id means Qt rejected the bytes; an empty family list is treated the same way.
    int id = QFontDatabase::addApplicationFontFromData(bytes);
    QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    // When the font names itself differently, the substitution makes requests for `family` resolve
    // to the loaded font.
    if (families.first() != family)
        QFont::insertSubstitution(family, families.first());
    return families.first();
}

void loadFontFromUrl(const QString &family, const QUrl &url, FontLoaded done)
{
    QString source = url.toString();
    if (!startLoad(family, source, std::move(done)))
        return;
    qCDebug(lcControls).noquote() << "Load font from URL:" << source;
    QNetworkReply *reply = network().get(QNetworkRequest(url));
    // With the reply as the context object, the connection ends together with the reply.
    // deleteLater postpones destruction until after this handler returns. A reply that carries no
    // HTTP status reads 0 and counts as a failure.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, family, source] {
        reply->deleteLater();
        int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString error;
        if (reply->error() != QNetworkReply::NoError || status != 200)
            error = QStringLiteral("Failed to load font ") + source;
        else if (registerFontData(family, reply->readAll()).isEmpty())
            error = QStringLiteral("Not a font: ") + source;
        else
            qCDebug(lcControls).noquote() << "Font loaded from URL:" << source;
        finishLoad(family, source, error);
    });
}

// Runs synchronously, so the first caller's callback has run by the time this returns.
void loadFontFromFile(const QString &family, const QString &path, FontLoaded done)
{
    if (!startLoad(family, path, std::move(done)))
        return;
    qCDebug(lcControls).noquote() << "Load font from file:" << path;
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::ReadOnly))
        error = QStringLiteral("Failed to load font ") + path;
    else if (registerFontData(family, file.readAll()).isEmpty())
        error = QStringLiteral("Not a font: ") + path;
    else
        qCDebug(lcControls).noquote() << "Font loaded from file:" << path;
    finishLoad(family, path, error);
}
