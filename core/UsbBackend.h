#pragma once

// The few USB operations the control-panel link needs, so the link can run
// over libusb in the program and over a simulated panel in tests.
//
// Transfer results follow libusb's codes: 0 is success, negative values are
// errors (kUsbTimeout when nothing arrived in time).

class UsbBackend
{
public:
    static constexpr int kUsbSuccess = 0;
    static constexpr int kUsbTimeout = -7;   // LIBUSB_ERROR_TIMEOUT
    static constexpr int kUsbNoDevice = -4;  // LIBUSB_ERROR_NO_DEVICE

    virtual ~UsbBackend() = default;

    // Finds the first device with this vendor and product id, opens it and
    // claims interface 0. On failure writes one log line, keeps nothing and
    // returns false.
    virtual bool open(unsigned short vid, unsigned short pid) = 0;
    // Releases the interface and everything open() took; harmless when closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Synchronous bulk transfers of len bytes; *transferred gets the count
    // actually moved. OUT may run in one thread while IN runs in another.
    virtual int bulkOut(unsigned char endpoint, const unsigned char* data, int len, int* transferred,
                        unsigned int timeoutMs) = 0;
    virtual int bulkIn(unsigned char endpoint, unsigned char* data, int len, int* transferred,
                       unsigned int timeoutMs) = 0;
};
