// Opens the data set of a folder and books one tee time there, as another workstation:
// helper_booker <folder> <date code> <tee time>.
#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    RecordingFeedback feedback;
    DataSet data(QString::fromLocal8Bit(argv[1]));
    if (!data.open(feedback))
        return 3;
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = 999;
    booking.MemberClass = 5;
    booking.DateCode = std::atoi(argv[2]);
    booking.TeeTime = qint16(std::atoi(argv[3]));
    booking.Players = 2;
    booking.Player1 = QStringLiteral("ELSEWHERE");
    return data.bookings().add(booking) == 0 ? 0 : 4;
}
