#include "Quillmere.h"
#include "Application.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

void CreateForms()
{
    new TfmTarget;
    new TfmRadical;
    new TDlgCopy;
    new TfmSearch;
}

void DestroyForms()
{
    delete fmSearch;
    fmSearch = nullptr;
    delete DlgCopy;
    DlgCopy = nullptr;
    delete fmRadical;
    fmRadical = nullptr;
    delete fmTarget;
    fmTarget = nullptr;
}

void StartUp()
{
    Application::SetTitle(ApplicationTitle);
    Application::LoadQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Application::Guard(CreateForms);
}

int RunQuillmere(int argc, char **argv)
{
    BaseDir = QDir::currentPath();
    QApplication application(argc, argv);
    StartUp();
    application.exec();
    DestroyForms();
    return 0;
}
