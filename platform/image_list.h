#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tabulox {

// A toolbar's image list: pictures kept under keys, drawn on an opaque background of one colour
// that the list makes transparent.
class ImageList {
public:
    explicit ImageList(QColor maskColour) : maskColour_(maskColour) {}

    // Adds the picture at `path`, and its double-size form "name@2x.ext" when there is one, under
    // `key`. Returns false, adding nothing, when the picture cannot be read.
    bool AddFile(const QString& key, const QString& path);
    // Adds one picture under `key`, beside the ones already there.
    void Add(const QString& key, QPixmap picture);

    bool Contains(const QString& key) const { return icons_.contains(key); }
    // The pictures under `key`, or an empty icon.
    QIcon Icon(const QString& key) const { return icons_.value(key); }

private:
    QColor maskColour_;
    QHash<QString, QIcon> icons_;
};

}  // namespace tabulox
