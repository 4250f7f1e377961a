# The device services and sensors.
