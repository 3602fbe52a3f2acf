STATUS      4   4   1 Status.d
