// Opens the data set of a folder and ends: the start-up of the program without its windows, for
// timing as a whole process. open_dataset <program folder>; exit code 0 when the data set opened.
#include "silentfeedback.h"
#include "store/dataset.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    SilentFeedback feedback;
    DataSet data(QString::fromLocal8Bit(argv[1]));
    return data.open(feedback) ? 0 : 1;
}
