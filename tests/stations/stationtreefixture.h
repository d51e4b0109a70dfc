// Test fixture: the station model, the sorting filter proxy, the tree view and the
// editing commands wired as the main window wires them, over a copy of a station
// list from tests/data/stations in a temporary application folder.
#pragma once

#include <memory>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "app/apppath.h"
#include "stations/rtreeview.h"
#include "stations/stationtreeeditor.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "tests/support/testpaths.h"

// The bytes of a station list, for a fixture that needs no file of its own.
struct ListBytes
{
    QByteArray bytes;
};

struct StationTreeFixture
{
    explicit StationTreeFixture(const QString &pListFixture)
    {
        AppPath = dir.path() + '/';
        QFile::copy(testsupport::sourcePath(QStringLiteral("tests/data/stations/")) + pListFixture,
                    listPath());
        QFile::setPermissions(listPath(), QFile::ReadOwner | QFile::WriteOwner);
        build();
    }

    explicit StationTreeFixture(const ListBytes &pList)
    {
        AppPath = dir.path() + '/';
        QFile file(listPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(pList.bytes);
        file.close();
        build();
    }

    void build()
    {
        model = std::make_unique<TreeModel>();
        auto *layout = new QVBoxLayout(&window);
        view = new RTreeView(&window);
        play = new QPushButton(QStringLiteral("Play"), &window);
        layout->addWidget(view);
        layout->addWidget(play);
        view->setModel(model.get());
        proxy.setSourceModel(model.get());
        proxy.sort(0, Qt::AscendingOrder);
        view->SetProxyModel(&proxy);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers); // as in the window
        view->expandAll();
        const char *texts[] = {"Add station", "Delete", "New folder", "Edit radio", "Rename"};
        QAction **targets[] = {&actions.insertRow, &actions.removeRow, &actions.insertChild,
                               &actions.editRadio, &actions.renameRow};
        for (int i = 0; i < 5; ++i)
            *targets[i] = new QAction(QString::fromLatin1(texts[i]), &window);
        editor = std::make_unique<StationTreeEditor>(model.get(), &proxy, view, actions);
        window.resize(300, 400);
    }

    QString listPath() const { return AppPath + QStringLiteral("radiolist.txt"); }

    QByteArray savedList() const
    {
        QFile file(listPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The proxy index of the row with the given title path ("Jazz/Sub/Deep").
    QModelIndex indexOf(const QString &pPath) const
    {
        QModelIndex index;
        for (const QString &title : pPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QModelIndexList found =
                proxy.match(proxy.index(0, 0, index), Qt::DisplayRole, title, 1, Qt::MatchExactly);
            if (found.isEmpty())
                return QModelIndex();
            index = found.first();
        }
        return index;
    }

    void makeCurrent(const QString &pPath)
    {
        view->selectionModel()->setCurrentIndex(indexOf(pPath),
                                                QItemSelectionModel::ClearAndSelect);
    }

    QTemporaryDir dir;
    std::unique_ptr<TreeModel> model;
    TreeSortFilterProxyModel proxy;
    QWidget window;
    RTreeView *view = nullptr;   // child of window
    QPushButton *play = nullptr; // child of window
    StationTreeActions actions;  // children of window
    std::unique_ptr<StationTreeEditor> editor;
};
