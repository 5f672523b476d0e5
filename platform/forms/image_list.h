#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tabulox {

// A toolbar's image list: pictures kept under keys, drawn on an opaque background of one colour
// that the list makes transparent. The toolbar shows them at their size times `zoom`.
class ImageList {
public:
    explicit ImageList(QColor maskColour, double zoom = 1.0) : maskColour_(maskColour), zoom_(zoom) {}

    // Adds the PNG picture at `path`, and its double-size form "name@2x.png" when there is one, under
    // `key`; at a zoom other than 1 also the picture at its zoomed size, on an ordinary and a
    // double-resolution screen, made from the largest form. Returns false, adding nothing, when
    // the picture cannot be read.
    bool AddFile(const QString& key, const QString& path);
    // Adds one picture under `key`, beside the ones already there.
    void Add(const QString& key, QPixmap picture);

    bool Contains(const QString& key) const { return icons_.contains(key); }
    // The pictures under `key`, or an empty icon.
    QIcon Icon(const QString& key) const { return icons_.value(key); }

private:
    QPixmap Masked(QPixmap picture) const;

    QColor maskColour_;
    double zoom_;
    QHash<QString, QIcon> icons_;
};

}  // namespace tabulox
